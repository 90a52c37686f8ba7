// NullAudioBackend.h -- sound without a device: keeps the state and advances positions with time.
#pragma once

#include <cstddef>

#include "platform/audio/AudioBackend.h"

namespace cg {

class NullAudioBackend final : public AudioBackend {
 public:
  std::string_view name() const override { return "null"; }
  void Update(std::span<AudioSource* const> sources, double realSeconds) override;
  void SetPaused(bool paused) override { paused_ = paused; }
  void SetMasterVolume(float volume) override { masterVolume_ = volume; }

  // What a test may check.
  bool paused() const { return paused_; }
  float masterVolume() const { return masterVolume_; }
  std::size_t updates() const { return updates_; }
  std::size_t lastVoiceCount() const { return lastVoiceCount_; }

 private:
  bool paused_ = false;
  float masterVolume_ = 1.0f;
  std::size_t updates_ = 0;
  std::size_t lastVoiceCount_ = 0;
};

}  // namespace cg
