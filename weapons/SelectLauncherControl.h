// SelectLauncherControl.h -- shows the equipped shoulder launcher and wires its tones into the
// sight.
#pragma once

#include <string>

#include "battle/WeaponPorts.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace cg {

class SoundPitchControl;
class TargetIndicator;

class SelectLauncherControl : public Behaviour, public LauncherSelection {
  CG_COMPONENT(SelectLauncherControl)
 public:
  Ref<GameObject> mainCameraGO;
  Ref<TargetIndicator> targetIndicator;
  Ref<GameObject> stingerLauncherGO;         // child "StingerLauncher"
  Ref<GameObject> iglaLauncherGO;            // child "IglaLauncher"
  Ref<SoundPitchControl> soundPitchControl;  // of the selected lock tone

  void Start() override;

  void SelectLauncherByName(std::string objectName, bool doubleMissiles) override;
  void SelectedLauncherReloadedSound(bool reloaded) override;

 private:
  void FindParts();
};

}  // namespace cg
