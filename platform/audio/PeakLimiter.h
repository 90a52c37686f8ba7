// PeakLimiter.h -- keeps a mix's peaks under a ceiling without flattening them.
//
// A gain that jumps down on the loud frame itself maps every frame over the ceiling to exactly
// the ceiling: a rising edge comes out as a run of equal samples, a clipped top. This limiter
// looks a little ahead instead (kLookAheadSeconds, which is also the delay it adds): the gain
// ramps down over the frames before a peak and the wave keeps its shape, only scaled. Above
// kKneeLevel the peak it lets through grows ever more slowly towards the ceiling without
// reaching it, so loud moments of different strength land at different levels just under it
// rather than all at one value. The gain recovers over about a quarter of a second; mixes that
// stay under the knee pass unchanged, only delayed.
#pragma once

#include <cstddef>
#include <vector>

namespace cg {

class PeakLimiter {
 public:
  static constexpr float kCeiling = 0.89f;    // about -1 dBFS: what the limiter never reaches
  static constexpr float kKneeLevel = 0.80f;  // peaks below it pass untouched
  static constexpr float kLookAheadSeconds = 0.0015f;
  static constexpr float kReleaseSeconds = 0.25f;

  PeakLimiter(int rate, int channels);

  // Limits `frames` interleaved frames in place; what comes out is what went in
  // latencyFrames() frames earlier. Non-finite samples come out as silence.
  void Process(float* samples, std::size_t frames);
  std::size_t latencyFrames() const { return window_ - 1; }

  // The peak a frame whose loudest channel is `peak` may keep: itself up to the knee, then a
  // curve that leaves the knee with slope 1 and never quite reaches the ceiling.
  static float AllowedPeak(float peak);

 private:
  const std::size_t channels_;
  const std::size_t window_;           // look-ahead in frames, 1 or more
  const double recover_;               // release step towards full gain per frame
  std::vector<float> delay_;           // window_ frames of input, a ring
  std::vector<double> wanted_;         // the gain each of the last window_ frames asks for, a ring
  std::vector<std::size_t> minQueue_;  // frame numbers whose wanted gain may still be the least
  std::size_t queueHead_ = 0, queueSize_ = 0;
  std::vector<double> held_;  // the released gain of the last window_ frames, a ring
  double heldSum_ = 0.0;
  double released_ = 1.0;
  std::size_t frame_ = 0;  // frames taken in so far
};

}  // namespace cg
