// HAWKSystemControl.h -- one HAWK launcher ("HAWK_one" or "HAWK_two"): shows its cart, hands
// the aiming time to its navigation, starts a cycle and puts missiles back on the rails.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace cg {

class HAWKNavigationControl;
class HAWKSpawnDestroymissilesInCheckpoints;

class HAWKSystemControl : public Behaviour {
  CG_COMPONENT(HAWKSystemControl)
 public:
  Ref<GameObject> HAWKCartGO;  // child "Cart"
  Ref<HAWKNavigationControl> hAWKNavigationControl;
  Ref<HAWKSpawnDestroymissilesInCheckpoints> spawnDestroymissilesInCheckpoints;

  void UnlockLockSystem(bool state);
  void SetParamsToSystem(float rotationTime);
  void ActivateSystem();
  bool IsSystemWorking();
  // Reload progress 0..1 (more counts as 1): the rails refill at 25, 50 and 75 percent.
  void ReloadeMissiles(float percentage);
  int InSystemMissilesLeft();

 private:
  void Init();
};

}  // namespace cg
