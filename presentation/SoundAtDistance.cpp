// SoundAtDistance.cpp -- the delay is measured once, when the object first runs a frame.
#include "presentation/SoundAtDistance.h"

#include <algorithm>

#include "platform/audio/AudioListener.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"

namespace cg {

// Plays the sound in two stages: the first Update fixes the play time from the distance to the
// listener, and later ones wait for it.
CG_REFLECT(SoundAtDistance, CG_FIELD(speedOfSound), CG_FIELD(maxDelay), CG_FIELD(audioSource))

void SoundAtDistance::Update() {
  if (played_) return;
  if (!armed_) {
    if (!audioSource) audioSource = GetComponent<AudioSource>();
    float delay = 0.0f;
    // Without a listener the delay stays 0 and the sound starts in this same frame.
    if (auto* ears = scene().FindObjectOfType<AudioListener>())
      delay = Vector3::Distance(ears->transform().position(), transform().position()) /
              std::max(1.0f, speedOfSound);
    // At 343 units per second, 686 units give 2 s; 3430 would give 10 s and are cut to maxDelay,
    // 4.
    playAt_ = Time::time() + std::clamp(delay, 0.0f, maxDelay);
    armed_ = true;
  }
  if (Time::time() < playAt_) return;
  played_ = true;
  if (audioSource) audioSource->Play();
}

}  // namespace cg
