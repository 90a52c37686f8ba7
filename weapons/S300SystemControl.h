// S300SystemControl.h -- one S-300 launcher ("S300_one" or "S300_two").
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace cg {

class S300NavigationControl;
class S300SpawnDestroymissilesInCheckpoints;

class S300SystemControl : public Behaviour {
  CG_COMPONENT(S300SystemControl)
 public:
  Ref<GameObject> TurretGO;  // child "S300_Redy"
  Ref<S300NavigationControl> navigationControl;
  Ref<S300SpawnDestroymissilesInCheckpoints> spawnDestroymissilesInCheckpoints;

  void UnlockLockSystem(bool state);
  // Seconds; the pause after each launch becomes that, give or take up to a second drawn now.
  void SetParamsToSystem(float aimingTime);
  void ActivateSystem();
  bool IsSystemWorking();
  int InSystemMissilesLeft();

 private:
  void Init();
};

}  // namespace cg
