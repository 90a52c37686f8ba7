// ExplosionSoundControl.h -- holds an aircraft's crash sound, played at ground contact.
#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"

namespace cg {

class ExplosionSoundControl : public Behaviour {
  CG_COMPONENT(ExplosionSoundControl)
 public:
  Ref<AudioSource> audioSource;

  void SoundPlay();
  void Start() override;
};

}  // namespace cg
