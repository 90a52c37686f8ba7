// AudioClip.cpp -- an immutable piece of PCM sound.
#include "platform/audio/AudioClip.h"

#include <algorithm>

namespace cg {

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : name_(std::move(name)),
      sampleRate_(std::max(1, sampleRate)),
      channels_(std::max(1, channels)),
      samples_(std::move(samples)) {
  samples_.resize(samples_.size() - samples_.size() % static_cast<std::size_t>(channels_));
}

}  // namespace cg
