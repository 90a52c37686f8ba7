// AudioSystem.h -- each frame, advances the active scene's sources through the installed backend.
//
// Runs in the frame's OnBeforeRender step (after LateUpdate, so this frame's Play/Stop calls
// are heard) on real time. It also stops started sources whose object went inactive (or that
// were disabled) and fades and pans 3D sources from the scene's first active AudioListener.
// InstallAudio(world, nullptr) installs a null backend, so sound logic works headless and in
// tests.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/core/World.h"

namespace cg {

class AudioSource;
class Transform;

class AudioSystem final : public FrameListener {
 public:
  static AudioSystem& Instance();

  // `backend` is not owned: uninstall (or install another) before destroying it. nullptr
  // installs the built-in null backend. Installing again replaces the backend.
  void Install(World& world, AudioBackend* backend);
  void Uninstall(World& world);
  AudioBackend* backend() const { return backend_; }

  // Like AudioListener.pause: holds every source and silences the output (window hidden).
  void SetGlobalPause(bool paused);
  bool globalPause() const { return globalPause_; }
  void SetMasterVolume(float volume);
  float masterVolume() const { return masterVolume_; }

  void OnBeforeRender(World& world) override;
  // The same step on any scene with an explicit time, for tools and tests.
  void Advance(Scene& scene, double realSeconds);
  // The source's 3D fade and pan as heard by `listener` (nullptr: heard as 2D), and its
  // Doppler factor from how far it moved towards the listener over `seconds`.
  static void Spatialize(AudioSource& source, const Transform* listener, double seconds = 0.0);

 private:
  AudioSystem();
  std::unique_ptr<AudioBackend> fallback_;
  AudioBackend* backend_ = nullptr;
  std::vector<World*> worlds_;
  std::vector<AudioSource*> scratch_;  // this pass's started sources
  bool globalPause_ = false;
  float masterVolume_ = 1.0f;
};

void InstallAudio(World& world, AudioBackend* backend);
void UninstallAudio(World& world);

}  // namespace cg
