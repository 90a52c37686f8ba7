// SdlAudio.cpp -- the SDL2 output device: a callback that pulls from an AudioMixer.
#include "platform/audio/sdl/SdlAudio.h"

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Log.h"

namespace cg {
namespace {

class SdlAudioBackend final : public AudioBackend {
 public:
  SdlAudioBackend() = default;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  ~SdlAudioBackend() override {
    if (device_ != 0) SDL_CloseAudioDevice(device_);  // waits for a running callback
    if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  // Opens the default device; false (with SDL's reason in `why`) when there is none. The
  // device starts paused, so the callback cannot run before the mixer exists.
  bool Open(std::string* why) {
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
      if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        *why = SDL_GetError();
        return false;
      }
      ownsSubsystem_ = true;
    }
    SDL_AudioSpec want;
    SDL_zero(want);
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;  // about 23 ms: prompt enough for shots, safe against underruns
    want.callback = &SdlAudioBackend::Callback;
    want.userdata = this;
    SDL_AudioSpec have;
    SDL_zero(have);
    // Format and channels are fixed (SDL converts for a surround or mono device); the rate is
    // the device's own, which the mixer resamples to.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
      *why = SDL_GetError();
      return false;
    }
    mixer_ = std::make_unique<AudioMixer>(have.freq, have.channels);
    driver_ = SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?";
    Log::Info("Sound: " + driver_ + ", " + std::to_string(have.freq) + " Hz, " +
              std::to_string(have.channels) + " channels");
    SDL_PauseAudioDevice(device_, 0);
    return true;
  }

  std::string_view name() const override { return "sdl"; }
  bool hasDevice() const override { return true; }

  void Update(std::span<AudioSource* const> sources, double realSeconds) override {
    for (AudioSource* s : sources)
      s->AdvancePlayback(realSeconds);
    AudioMixer::AppendVoices(sources, &snapshot_);
    mixer_->Submit(snapshot_);
  }

  void SetPaused(bool paused) override {
    mixer_->SetPaused(paused);
    SDL_PauseAudioDevice(device_, paused ? 1 : 0);
  }
  void SetMasterVolume(float volume) override { mixer_->SetMasterVolume(volume); }

 private:
  static void Callback(void* self, Uint8* stream, int bytes) {
    AudioMixer& mixer = *static_cast<SdlAudioBackend*>(self)->mixer_;
    std::size_t frameBytes = sizeof(float) * static_cast<std::size_t>(mixer.outputChannels());
    mixer.Mix(reinterpret_cast<float*>(stream), static_cast<std::size_t>(bytes) / frameBytes);
  }

  SDL_AudioDeviceID device_ = 0;
  bool ownsSubsystem_ = false;
  std::string driver_;
  std::unique_ptr<AudioMixer> mixer_;
  std::vector<AudioMixer::Voice> snapshot_;  // reused every frame
};

}  // namespace

std::unique_ptr<AudioBackend> CreateSdlAudioBackend() {
  auto backend = std::make_unique<SdlAudioBackend>();
  std::string why;
  if (backend->Open(&why)) return backend;
  backend.reset();
  Log::Warning("No sound device (" + why + "); the game runs on without sound");
  return std::make_unique<NullAudioBackend>();
}

}  // namespace cg
