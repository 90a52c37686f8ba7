// AudioClip.h -- an immutable piece of PCM sound, shared by every source that plays it.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace cg {

class AudioClip {
 public:
  // `samples` are interleaved frames of `channels` floats in [-1, 1]; a trailing partial frame
  // is dropped. A sample rate or channel count below 1 is taken as 1.
  AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);
  // A clip of `frames` frames whose samples `synthesize` makes on first use: its length is
  // known at once, its samples cost nothing until something mixes them (a headless game never
  // does). What it makes is cut or padded with silence to `frames`.
  using Synthesizer = std::function<std::vector<float>()>;
  AudioClip(std::string name, int sampleRate, int channels, std::size_t frames,
            Synthesizer synthesize);

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }
  // Thread-safe; the first call may synthesize them.
  const std::vector<float>& samples() const {
    if (synthesize_) std::call_once(made_, [this] { Synthesize(); });
    return samples_;
  }
  std::size_t frames() const { return frames_; }
  // Seconds.
  float length() const { return static_cast<float>(lengthSeconds()); }
  double lengthSeconds() const { return static_cast<double>(frames()) / sampleRate_; }

  // Frame `frame`, channel `channel`; 0 outside the clip.
  float Sample(std::size_t frame, int channel) const {
    return frame < frames() && channel >= 0 && channel < channels_
               ? samples()[frame * static_cast<std::size_t>(channels_) + channel]
               : 0.0f;
  }

 private:
  void Synthesize() const;

  std::string name_;
  int sampleRate_ = 1;
  int channels_ = 1;
  std::size_t frames_ = 0;
  mutable std::vector<float> samples_;
  Synthesizer synthesize_;  // empty once the samples are there from the start
  mutable std::once_flag made_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace cg
