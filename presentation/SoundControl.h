// SoundControl.h -- an aircraft's engine or rotor sound: silent until the flight starts, fading
// in volume and pitch as a destroyed aircraft falls.
#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"

namespace cg {

class SoundControl : public Behaviour {
  CG_COMPONENT(SoundControl)
 public:
  Ref<AudioSource> audioSource;
  float initialVolume = 0.0f;
  float maxHeight = 0.0f;  // height at which the fade began
  float minVolume = 0.6f;
  float initialPitch = 0.0f;
  float minPitch = 0.6f;
  bool isVolumeReducing = false;

  void StarStoptVolumeReducing(bool control);
  // true means sound on.
  void SoundOnOff(bool mute);

  void Start() override;
  void Update() override;
};

}  // namespace cg
