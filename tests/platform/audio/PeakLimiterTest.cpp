// PeakLimiterTest.cpp -- the mix's limiter: quiet sound passes as it was, loud sound stays under
// the ceiling with its shape, and no run of equal samples is left where the peaks were.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "platform/audio/PeakLimiter.h"

namespace cg {
namespace {

constexpr int kLimiterRate = 44100;

// Mono frames through a limiter in blocks of 512, as a device's callback asks for them.
std::vector<float> Limited(std::vector<float> in) {
  PeakLimiter limiter(kLimiterRate, 1);
  for (std::size_t at = 0; at < in.size(); at += 512)
    limiter.Process(in.data() + at, std::min<std::size_t>(512, in.size() - at));
  return in;
}

std::int16_t Pcm(float v) {
  return static_cast<std::int16_t>(std::lround(v * 32767.0f));
}

TEST(PeakLimiter, QuietSoundComesOutUnchangedAfterTheLookAhead) {
  PeakLimiter probe(kLimiterRate, 1);
  const std::size_t lag = probe.latencyFrames();
  EXPECT_GT(lag, 10u) << "it looks ahead";
  EXPECT_LT(lag, 200u) << "by a few milliseconds, no more";
  std::vector<float> in(4000);
  for (std::size_t i = 0; i < in.size(); ++i)
    in[i] = 0.75f * std::sin(0.05f * static_cast<float>(i));
  const std::vector<float> out = Limited(in);
  for (std::size_t i = 0; i < lag; ++i)
    EXPECT_EQ(out[i], 0.0f);
  for (std::size_t i = lag; i < out.size(); ++i)
    ASSERT_EQ(out[i], in[i - lag]) << i;
}

TEST(PeakLimiter, LoudBurstsStayUnderTheCeilingKeepTheirShapeAndLeaveNoFlatTops) {
  // Noise bursts of growing strength, from just over the knee to eight times full scale, with
  // quiet between them; each burst swells up from nothing over 20 ms.
  const float strengths[] = {0.85f, 1.2f, 2.0f, 4.0f, 8.0f};
  const std::size_t burst = 4410, gap = 22050;
  std::vector<float> in;
  std::uint32_t noise = 12345u;
  for (float strength : strengths) {
    for (std::size_t i = 0; i < burst; ++i) {
      noise = noise * 1664525u + 1013904223u;
      const float n = static_cast<float>(noise >> 8) / 8388608.0f - 1.0f;
      in.push_back(strength * n * std::min(1.0f, static_cast<float>(i) / 882.0f));
    }
    in.insert(in.end(), gap, 0.0f);
  }
  const std::vector<float> out = Limited(in);
  const std::size_t lag = PeakLimiter(kLimiterRate, 1).latencyFrames();

  float previousPeak = 0.0f;
  for (std::size_t b = 0; b < std::size(strengths); ++b) {
    SCOPED_TRACE(strengths[b]);
    const std::size_t from = b * (burst + gap) + lag, to = from + burst;
    float peak = 0.0f;
    for (std::size_t i = from; i < to; ++i)
      peak = std::max(peak, std::fabs(out[i]));
    EXPECT_LT(peak, PeakLimiter::kCeiling);
    EXPECT_GT(peak, previousPeak) << "a louder burst lands a little higher, not at one value";
    previousPeak = peak;
    // Scaled, not squashed: within a burst the limited wave follows the input's sign.
    for (std::size_t i = from; i < to; ++i) {
      if (std::fabs(in[i - lag]) > 0.01f) {
        ASSERT_EQ(in[i - lag] > 0.0f, out[i] > 0.0f) << i;
      }
    }
  }
  // Where the whole mix peaks, as 16-bit samples, no two neighbours are equal.
  std::int16_t top = 0, bottom = 0;
  for (float v : out) {
    top = std::max(top, Pcm(v));
    bottom = std::min(bottom, Pcm(v));
  }
  for (std::size_t i = 1; i < out.size(); ++i) {
    ASSERT_FALSE(Pcm(out[i]) == top && Pcm(out[i - 1]) == top) << "a flat top at " << i;
    ASSERT_FALSE(Pcm(out[i]) == bottom && Pcm(out[i - 1]) == bottom) << "a flat bottom at " << i;
  }
}

TEST(PeakLimiter, ARisingOverloadRampsUnderTheCeilingInsteadOfSittingOnIt) {
  // A slow wave far over full scale: a gain that jumps on the loud frame itself turns its tops
  // into runs of samples at exactly the ceiling.
  std::vector<float> in(20000);
  for (std::size_t i = 0; i < in.size(); ++i)
    in[i] = 3.0f * std::sin(2.0f * std::numbers::pi_v<float> * 60.0f * static_cast<float>(i) /
                            static_cast<float>(kLimiterRate));
  const std::vector<float> out = Limited(in);
  std::size_t longestRun = 1, run = 1;
  for (std::size_t i = 1; i < out.size(); ++i) {
    ASSERT_LT(std::fabs(out[i]), PeakLimiter::kCeiling) << i;
    run = out[i] == out[i - 1] && out[i] != 0.0f ? run + 1 : 1;
    longestRun = std::max(longestRun, run);
  }
  EXPECT_EQ(longestRun, 1u);
}

TEST(PeakLimiter, TheAllowedPeakRisesSmoothlyFromTheKneeTowardsTheCeiling) {
  EXPECT_EQ(PeakLimiter::AllowedPeak(0.5f), 0.5f);
  EXPECT_EQ(PeakLimiter::AllowedPeak(PeakLimiter::kKneeLevel), PeakLimiter::kKneeLevel);
  float previous = PeakLimiter::kKneeLevel, previousPeak = PeakLimiter::kKneeLevel;
  for (float p = 0.81f; p < 100.0f; p *= 1.05f) {
    const float allowed = PeakLimiter::AllowedPeak(p);
    EXPECT_GT(allowed, previous) << p;
    EXPECT_LT(allowed, PeakLimiter::kCeiling) << p;
    EXPECT_LE(allowed - previous, p - previousPeak + 1e-6f) << "never steeper than 1";
    previous = allowed;
    previousPeak = p;
  }
}

}  // namespace
}  // namespace cg
