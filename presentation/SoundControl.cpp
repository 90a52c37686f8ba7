// SoundControl.cpp -- engine sound muting and the height-driven fade of a falling aircraft.
#include "presentation/SoundControl.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace cg {

CG_REFLECT(SoundControl, CG_FIELD(audioSource), CG_FIELD(initialVolume), CG_FIELD(maxHeight),
           CG_FIELD(minVolume), CG_FIELD(initialPitch), CG_FIELD(minPitch),
           CG_FIELD(isVolumeReducing), CG_OP(StarStoptVolumeReducing), CG_OP(SoundOnOff))

void SoundControl::Start() {
  audioSource = GetComponent<AudioSource>();
  if (!audioSource) return;
  initialVolume = audioSource->volume;
  initialPitch = audioSource->pitch;
  audioSource->mute = true;
}

void SoundControl::StarStoptVolumeReducing(bool control) {
  if (control) {
    maxHeight = transform().position().y;
  } else if (audioSource) {
    audioSource->volume = initialVolume;
    audioSource->pitch = initialPitch;
  }
  isVolumeReducing = control;
}

void SoundControl::SoundOnOff(bool mute) {
  if (audioSource) audioSource->mute = !mute;
}

void SoundControl::Update() {
  if (!isVolumeReducing || !audioSource) return;
  // A kill at or below the ground gives no height to fade over: hold the floor values.
  float f = maxHeight > 0.0f ? std::max(0.0f, transform().position().y) / maxHeight : 0.0f;
  float lowVolume = std::min(minVolume, initialVolume);
  float lowPitch = std::min(minPitch, initialPitch);
  audioSource->volume = std::clamp(initialVolume * f, lowVolume, initialVolume);
  audioSource->pitch = std::clamp(initialPitch * f, lowPitch, initialPitch);
}

}  // namespace cg
