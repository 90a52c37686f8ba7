// RecordingAudioBackend.cpp -- a mixer of its own fed the same voices as the device, pulled by
// the frame's real time and written out as 16-bit PCM.
#include "platform/audio/RecordingAudioBackend.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Log.h"

namespace cg {
namespace {

// Mixes the voices a second time and appends the result to a WAV file, while the inner backend
// handles them as usual. Each Update lets the inner backend advance the sources, hands a snapshot
// to the private mixer and pulls as many frames as real time has earned. The header goes out first
// with zero sizes, and Finish rewrites it once the frame count is known.
void Put32(std::ofstream& f, std::uint32_t v) {
  const char b[4] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                     static_cast<char>((v >> 16) & 0xFF), static_cast<char>((v >> 24) & 0xFF)};
  f.write(b, 4);
}

void Put16(std::ofstream& f, std::uint16_t v) {
  const char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
  f.write(b, 2);
}

}  // namespace

RecordingAudioBackend::RecordingAudioBackend(AudioBackend* inner, const std::string& path)
    : inner_(inner), file_(path, std::ios::binary | std::ios::trunc) {
  if (!inner_) {
    null_ = std::make_unique<NullAudioBackend>();
    inner_ = null_.get();
  }
  if (!file_) {
    Log::Error("Cannot write the sound recording " + path);
    return;
  }
  WriteHeader();
}

RecordingAudioBackend::~RecordingAudioBackend() {
  Finish();
}

void RecordingAudioBackend::WriteHeader() {
  const std::uint64_t bytes = frames_ * kChannels * 2;
  // The sizes are 32-bit fields. The cap plus the 36 added below is exactly 0xFFFFFFFF, so the
  // RIFF size cannot wrap.
  const std::uint32_t data =
      static_cast<std::uint32_t>(std::min<std::uint64_t>(bytes, 0xFFFFFFDBu));
  file_.write("RIFF", 4);
  Put32(file_, 36u + data);
  file_.write("WAVEfmt ", 8);
  Put32(file_, 16);
  Put16(file_, 1);  // PCM
  Put16(file_, kChannels);
  Put32(file_, kRate);
  Put32(file_, kRate * kChannels * 2);
  Put16(file_, kChannels * 2);
  Put16(file_, 16);
  file_.write("data", 4);
  Put32(file_, data);
}

void RecordingAudioBackend::Update(std::span<AudioSource* const> sources, double realSeconds) {
  inner_->Update(sources, realSeconds);  // advances the sources once, for both outputs
  snapshot_.clear();
  AudioMixer::AppendVoices(sources, &snapshot_);
  mixer_.Submit(snapshot_);
  if (finished_ || !file_) return;
  // The fraction of a frame carries over, so rounding never builds up: 0.001 s earns 44.1 frames,
  // of which 44 are written and 0.1 stays owed.
  owed_ += std::max(0.0, realSeconds) * kRate;
  const auto frames = static_cast<std::size_t>(owed_);
  if (frames == 0) return;
  owed_ -= static_cast<double>(frames);
  block_.resize(frames * kChannels);
  mixer_.Mix(block_.data(), frames);
  pcm_.resize(block_.size());
  for (std::size_t i = 0; i < block_.size(); ++i) {
    // NaN and infinity become silence, and the clamp keeps the scaled sample within 16 bits.
    const float x = std::isfinite(block_[i]) ? std::clamp(block_[i], -1.0f, 1.0f) : 0.0f;
    pcm_[i] = static_cast<std::int16_t>(std::lround(x * 32767.0f));
  }
  // WAV is little-endian; so is every machine the game is built for.
  file_.write(reinterpret_cast<const char*>(pcm_.data()),
              static_cast<std::streamsize>(pcm_.size() * sizeof(std::int16_t)));
  frames_ += frames;
}

void RecordingAudioBackend::SetPaused(bool paused) {
  inner_->SetPaused(paused);
  mixer_.SetPaused(paused);
}

void RecordingAudioBackend::SetMasterVolume(float volume) {
  inner_->SetMasterVolume(volume);
  mixer_.SetMasterVolume(volume);
}

void RecordingAudioBackend::Finish() {
  if (finished_) return;
  finished_ = true;
  if (!file_) return;
  // The header is 44 bytes both times, so rewriting it leaves the samples untouched.
  file_.seekp(0);
  WriteHeader();
  file_.close();
}

}  // namespace cg
