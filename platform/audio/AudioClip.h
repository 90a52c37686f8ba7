// AudioClip.h -- an immutable piece of PCM sound, shared by every source that plays it.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace cg {

class AudioClip {
 public:
  // `samples` are interleaved frames of `channels` floats in [-1, 1]; a trailing partial frame
  // is dropped. A sample rate or channel count below 1 is taken as 1.
  AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }
  const std::vector<float>& samples() const { return samples_; }
  std::size_t frames() const { return samples_.size() / static_cast<std::size_t>(channels_); }
  // Seconds.
  float length() const { return static_cast<float>(lengthSeconds()); }
  double lengthSeconds() const { return static_cast<double>(frames()) / sampleRate_; }

  // Frame `frame`, channel `channel`; 0 outside the clip.
  float Sample(std::size_t frame, int channel) const {
    return frame < frames() && channel >= 0 && channel < channels_
               ? samples_[frame * static_cast<std::size_t>(channels_) + channel]
               : 0.0f;
  }

 private:
  std::string name_;
  int sampleRate_ = 1;
  int channels_ = 1;
  std::vector<float> samples_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace cg
