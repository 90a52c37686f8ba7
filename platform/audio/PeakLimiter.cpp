// PeakLimiter.cpp -- a look-ahead limiter: the least gain wanted over the window, released
// slowly, then averaged over the window so it ramps instead of jumping.
//
// Why it never overshoots: the frame that leaves now entered window_ - 1 frames ago, and every
// held gain averaged for it was taken over a window that contains that frame, so each is at
// most what that frame wants; so is their mean.
#include "platform/audio/PeakLimiter.h"

#include <algorithm>
#include <cmath>

namespace cg {

PeakLimiter::PeakLimiter(int rate, int channels)
    : channels_(static_cast<std::size_t>(std::max(1, channels))),
      window_(std::max<std::size_t>(
          1, static_cast<std::size_t>(static_cast<double>(std::max(1, rate)) * kLookAheadSeconds))),
      recover_(1.0 - std::exp(-1.0 / (kReleaseSeconds * static_cast<double>(std::max(1, rate))))),
      delay_(window_ * channels_, 0.0f),
      wanted_(window_, 1.0),
      minQueue_(window_, 0),
      held_(window_, 1.0),
      heldSum_(static_cast<double>(window_)) {}

float PeakLimiter::AllowedPeak(float peak) {
  if (!(peak > kKneeLevel)) return peak;
  const float room = kCeiling - kKneeLevel;
  const float over = (peak - kKneeLevel) / room;
  return kKneeLevel + room * (over / (1.0f + over));
}

void PeakLimiter::Process(float* samples, std::size_t frames) {
  const std::size_t ch = channels_, w = window_;
  for (std::size_t f = 0; f < frames; ++f) {
    float* x = samples + f * ch;
    const std::size_t slot = frame_ % w;
    float peak = 0.0f;
    for (std::size_t c = 0; c < ch; ++c) {
      const float v = std::isfinite(x[c]) ? x[c] : 0.0f;
      delay_[slot * ch + c] = v;
      peak = std::max(peak, std::fabs(v));
    }
    const double wanted = peak > kKneeLevel
                              ? static_cast<double>(AllowedPeak(peak)) / static_cast<double>(peak)
                              : 1.0;

    // The least wanted gain of the window, kept by a queue of frames whose wants rise from
    // front to back: each frame enters and leaves it once.
    if (queueSize_ > 0 && minQueue_[queueHead_] + w <= frame_) {
      queueHead_ = (queueHead_ + 1) % w;
      --queueSize_;
    }
    wanted_[slot] = wanted;
    while (queueSize_ > 0 && wanted_[minQueue_[(queueHead_ + queueSize_ - 1) % w] % w] >= wanted)
      --queueSize_;
    minQueue_[(queueHead_ + queueSize_) % w] = frame_;
    ++queueSize_;
    const double least = wanted_[minQueue_[queueHead_] % w];

    released_ = std::min(least, released_ + (1.0 - released_) * recover_);
    heldSum_ += released_ - held_[slot];
    held_[slot] = released_;
    if (slot == w - 1) {  // add afresh once a window, so rounding never piles up
      heldSum_ = 0.0;
      for (double h : held_)
        heldSum_ += h;
    }
    const auto gain = static_cast<float>(heldSum_ / static_cast<double>(w));

    const std::size_t out = (frame_ + 1) % w;  // the frame that entered window_ - 1 frames ago
    for (std::size_t c = 0; c < ch; ++c)
      x[c] = std::clamp(delay_[out * ch + c] * gain, -kCeiling, kCeiling);
    ++frame_;
  }
}

}  // namespace cg
