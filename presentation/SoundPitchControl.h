// SoundPitchControl.h -- lowers the selected launcher's lock tone while the missile reloads.
#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"

namespace cg {

class SoundPitchControl : public Behaviour {
  CG_COMPONENT(SoundPitchControl)
 public:
  Ref<AudioSource> audioSource;
  float reloadedPith = 0.92f;
  float inReloadingPith = 0.86f;
  bool lastReloaded = false;

  void SelectedLauncherReloadedSound(bool reloaded);
  void Start() override;
};

}  // namespace cg
