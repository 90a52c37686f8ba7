// AudioClip.cpp -- an immutable piece of PCM sound.
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"

namespace cg {

// Builds a clip from ready samples, taking its length from them, or from a given length and a
// function that makes the samples later. Either way the samples end up as exactly frames_ times
// channels_ values.
AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : name_(std::move(name)),
      sampleRate_(std::max(1, sampleRate)),
      channels_(std::max(1, channels)),
      samples_(std::move(samples)) {
  // Seven values in stereo become six, which is three frames.
  samples_.resize(samples_.size() - samples_.size() % static_cast<std::size_t>(channels_));
  frames_ = samples_.size() / static_cast<std::size_t>(channels_);
}

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::size_t frames,
                     Synthesizer synthesize)
    : name_(std::move(name)),
      sampleRate_(std::max(1, sampleRate)),
      channels_(std::max(1, channels)),
      frames_(frames),
      synthesize_(std::move(synthesize)) {}

// Runs under the once-flag in samples(), so concurrent first readers wait for it instead of
// filling samples_ twice.
void AudioClip::Synthesize() const {
  samples_ = synthesize_();
  const std::size_t want = frames_ * static_cast<std::size_t>(channels_);
  if (samples_.size() != want)
    Log::Warning("The clip " + name_ + " was made with " + std::to_string(samples_.size()) +
                 " samples instead of its " + std::to_string(want) +
                 "; it is cut or padded with silence to its length");
  samples_.resize(want, 0.0f);
}

}  // namespace cg
