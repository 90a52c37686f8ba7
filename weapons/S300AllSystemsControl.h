// S300AllSystemsControl.h -- the S-300 battery as the battle controller sees it: one launcher,
// or two with the second-battery upgrade.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace cg {

class S300SystemControl;

class S300AllSystemsControl : public Behaviour {
  CG_COMPONENT(S300AllSystemsControl)
 public:
  Ref<GameObject> TurretGO_one;  // "S300_one"
  Ref<S300SystemControl> systemControl_one;
  Ref<GameObject> TurretGO_two;  // "S300_two"
  Ref<S300SystemControl> systemControl_two;
  bool secSystemStateGlobal = false;  // the second launcher is in use

  void Start() override;

  void UnlockLockSystem(bool stateFirst, bool stateSecond);
  void SetParamsToSystem(float aimingTime);
  void ActivateSystem();
  bool IsSystemWorking();
  int InSystemMissilesLeft();

 private:
  // The battle controller calls before this behaviour's first frame, so every operation
  // looks its launchers up when they are still unknown.
  void Init();
  template <class F>
  void EachInUse(F f);
};

}  // namespace cg
