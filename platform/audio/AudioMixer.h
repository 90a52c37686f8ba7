// AudioMixer.h -- mixes a snapshot of voices into an output buffer, for a device callback.
//
// The main thread hands over what it wants heard once a frame (Submit); the device's thread
// pulls samples (Mix). The hand-over is a swap of two vectors under a mutex held for a few
// instructions, so neither side waits on the other's work. Each voice keeps its own read
// position between snapshots, so sound does not stutter with the frame rate; it jumps to the
// snapshot's position only on a seek or when the two drift apart by more than `kMaxDrift`.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/PeakLimiter.h"

namespace cg {

class AudioSource;

class AudioMixer {
 public:
  // One started source as the main thread sees it at the end of a frame.
  struct Voice {
    std::uint64_t id = 0;
    AudioClipPtr clip;
    double time = 0.0;  // seconds into the clip
    float volume = 1.0f;
    float pitch = 1.0f;
    float spatialGain = 1.0f;  // 3D distance fade, multiplied into volume
    float pan = 0.0f;          // -1 left .. 1 right; the far side is turned down, never up
    bool mute = false;
    bool loop = false;
    bool paused = false;
    std::uint32_t seekSerial = 0;
  };

  static constexpr double kMaxDrift = 0.1;  // seconds

  AudioMixer(int outputRate, int outputChannels);

  // Appends the voice of every source still playing after its advance to `out`: what each
  // output backend hands to Submit.
  static void AppendVoices(std::span<AudioSource* const> sources, std::vector<Voice>* out);

  int outputRate() const { return outputRate_; }
  int outputChannels() const { return outputChannels_; }

  // Main thread. Replaces the set of voices (voices left out fall silent) by swapping the
  // caller's vector in; it comes back empty with spare capacity, so a caller that keeps it
  // allocates nothing from frame to frame.
  void Submit(std::vector<Voice>& voices);
  void SetPaused(bool paused);
  void SetMasterVolume(float volume);

  // Device thread. Writes `frames` interleaved frames of outputChannels() floats in [-1, 1]:
  // sounds go to the first two channels (one on a mono output); peaks are held below -1 dBFS
  // by a limiter that hears latencyFrames() ahead, so the output lags the voices by that much.
  void Mix(float* out, std::size_t frames);

  // Where the mixer is reading voice `id`, in seconds; empty when it has no such voice or it
  // has played to its end. For tests and diagnostics; call it from the thread that mixes.
  std::optional<double> VoicePosition(std::uint64_t id) const;
  std::size_t voiceCount() const { return voices_.size(); }
  std::size_t latencyFrames() const { return limiter_.latencyFrames(); }

 private:
  struct Playing {
    Voice v;
    double cursor = 0.0;  // in clip frames
    bool ended = false;
  };
  void TakeSnapshot();
  void MixVoice(Playing& p, float* out, std::size_t frames, float master);

  const int outputRate_;
  const int outputChannels_;

  std::mutex mutex_;  // guards the three fields below
  std::vector<Voice> pending_;
  bool hasPending_ = false;
  bool pausedShared_ = false;
  float masterShared_ = 1.0f;

  // Device thread only.
  std::vector<Voice> incoming_;
  std::vector<Playing> voices_;
  std::vector<Playing> merged_;
  bool paused_ = false;
  float master_ = 1.0f;
  PeakLimiter limiter_;
};

}  // namespace cg
