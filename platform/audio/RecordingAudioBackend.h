// RecordingAudioBackend.h -- writes what the mixer plays into a 16-bit PCM WAV file, so a
// battle's mix can be measured and heard; runs in front of the real output (or none, headless).
#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioMixer.h"

namespace cg {

class RecordingAudioBackend final : public AudioBackend {
 public:
  static constexpr int kRate = 44100;
  static constexpr int kChannels = 2;

  // `inner` (not owned; may be nullptr) still advances the sources and plays them.
  RecordingAudioBackend(AudioBackend* inner, const std::string& path);
  ~RecordingAudioBackend() override;  // finishes the file
  RecordingAudioBackend(const RecordingAudioBackend&) = delete;
  RecordingAudioBackend& operator=(const RecordingAudioBackend&) = delete;

  bool ok() const { return file_.good(); }
  std::string_view name() const override { return "recording"; }
  bool hasDevice() const override { return inner_ && inner_->hasDevice(); }
  void Update(std::span<AudioSource* const> sources, double realSeconds) override;
  void SetPaused(bool paused) override;
  void SetMasterVolume(float volume) override;

  std::uint64_t framesWritten() const { return frames_; }
  // Closes the file with its final sizes; later updates write nothing.
  void Finish();

 private:
  void WriteHeader();
  AudioBackend* inner_;
  std::unique_ptr<AudioBackend> null_;  // advances the sources when there is no inner output
  std::ofstream file_;
  AudioMixer mixer_{kRate, kChannels};
  std::vector<AudioMixer::Voice> snapshot_;
  std::vector<float> block_;
  std::vector<std::int16_t> pcm_;
  double owed_ = 0.0;  // output frames due but not yet mixed
  std::uint64_t frames_ = 0;
  bool finished_ = false;
};

}  // namespace cg
