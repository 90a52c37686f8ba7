// AudioSystem.cpp -- the per-frame audio step.
#include "platform/audio/AudioSystem.h"

#include <cmath>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioBackend.h"

namespace cg {

AudioSystem::AudioSystem() : fallback_(std::make_unique<NullAudioBackend>()) {}

AudioSystem& AudioSystem::Instance() {
  static AudioSystem instance;
  return instance;
}

void AudioSystem::Install(World& world, AudioBackend* backend) {
  backend_ = backend ? backend : fallback_.get();
  backend_->SetPaused(globalPause_);
  backend_->SetMasterVolume(masterVolume_);
  // Re-adding is harmless and covers a new world built where an old, never uninstalled one was.
  world.RemoveListener(this);
  world.AddListener(this);
  if (std::find(worlds_.begin(), worlds_.end(), &world) == worlds_.end()) worlds_.push_back(&world);
}

void AudioSystem::Uninstall(World& world) {
  auto it = std::find(worlds_.begin(), worlds_.end(), &world);
  if (it == worlds_.end()) return;
  worlds_.erase(it);
  world.RemoveListener(this);
  if (worlds_.empty()) backend_ = nullptr;
}

void AudioSystem::SetGlobalPause(bool paused) {
  globalPause_ = paused;
  if (backend_) backend_->SetPaused(paused);
}

void AudioSystem::SetMasterVolume(float volume) {
  masterVolume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
  if (backend_) backend_->SetMasterVolume(masterVolume_);
}

void AudioSystem::OnBeforeRender(World& world) {
  if (Scene* scene = world.activeScene()) Advance(*scene, world.time().unscaledDeltaTime);
}

void AudioSystem::Advance(Scene& scene, double realSeconds) {
  if (!backend_) return;
  scratch_.clear();
  // The scene's own lists of sources and listeners, inactive ones included (their started
  // sources must stop): no walk of the tree. Exactly these classes, as the mixer expects.
  for (Component* c : scene.ComponentsOfClass(AudioSource::StaticType())) {
    auto* s = static_cast<AudioSource*>(c);
    if (!s->gameObject().activeInHierarchy() || !s->enabled) {
      // A disabled source cannot play; a play-on-awake one starts again when it is back.
      if (s->seenEnabled_) s->seenDisabled_ = true;
      if (s->isActiveVoice()) s->Stop();
      continue;
    }
    if (s->seenDisabled_ && s->playOnAwake && !s->isActiveVoice()) s->Play();
    s->seenEnabled_ = true;
    s->seenDisabled_ = false;
    if (s->isActiveVoice()) scratch_.push_back(s);
  }
  // The ears are the first enabled listener on an active object, in hierarchy order.
  const AudioListener* first = nullptr;
  for (Component* c : scene.ComponentsOfClass(AudioListener::StaticType())) {
    auto* l = static_cast<AudioListener*>(c);
    if (!l->enabled || !l->gameObject().activeInHierarchy()) continue;
    if (!first || scene.HierarchyBefore(*l, *first)) first = l;
  }
  const Transform* ears = first ? &first->gameObject().transform() : nullptr;
  for (AudioSource* s : scratch_)
    Spatialize(*s, ears, globalPause_ ? 0.0 : realSeconds);
  backend_->Update(scratch_, globalPause_ ? 0.0 : realSeconds);
}

void AudioSystem::Spatialize(AudioSource& source, const Transform* listener, double seconds) {
  float blend =
      std::isfinite(source.spatialBlend) ? std::clamp(source.spatialBlend, 0.0f, 1.0f) : 0.0f;
  if (!listener || blend <= 0.0f) {
    source.SetSpatialMix(1.0f, 0.0f);
    source.doppler_ = 1.0f;
    source.lastDistance_ = -1.0f;
    return;
  }
  Vector3 offset = source.transform().position() - listener->position();
  float distance = offset.magnitude();
  const float level = std::isfinite(source.dopplerLevel)
                          ? std::clamp(source.dopplerLevel, 0.0f, 1.0f) * blend
                          : 0.0f;
  if (level > 0.0f && seconds > 0.0 && source.lastDistance_ >= 0.0f) {
    // Closing speed over the frame; the shift eases in so a frame's jitter is not heard.
    constexpr float kSpeedOfSound = 343.0f;
    const float closing = (source.lastDistance_ - distance) / static_cast<float>(seconds);
    const float shift = kSpeedOfSound / std::max(kSpeedOfSound - closing, kSpeedOfSound * 0.5f);
    const float target = 1.0f + (std::clamp(shift, 0.5f, 2.0f) - 1.0f) * level;
    const float ease = std::min(1.0f, static_cast<float>(seconds) * 4.0f);
    source.doppler_ += (target - source.doppler_) * ease;
  } else if (level <= 0.0f) {
    source.doppler_ = 1.0f;
  }
  source.lastDistance_ = distance;
  float nearest = std::max(source.minDistance, 0.01f);
  float farthest = std::max(source.maxDistance, nearest);
  float fade = nearest / std::clamp(distance, nearest, farthest);
  // Never fully into one ear: a sound beside you is still heard by both.
  constexpr float kMaxPan = 0.8f;
  float side = distance > 1e-4f ? Vector3::Dot(offset / distance, listener->right()) : 0.0f;
  source.SetSpatialMix(1.0f + (fade - 1.0f) * blend, side * kMaxPan * blend);
}

void InstallAudio(World& world, AudioBackend* backend) {
  AudioSystem::Instance().Install(world, backend);
}

void UninstallAudio(World& world) {
  AudioSystem::Instance().Uninstall(world);
}

}  // namespace cg
