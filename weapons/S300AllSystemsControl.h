// S300AllSystemsControl.h -- the S-300 battery as the battle controller sees it: one launcher,
// or two with the second-battery upgrade.
#pragma once

#include "battle/WeaponPorts.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace cg {

class S300SystemControl;

class S300AllSystemsControl : public Behaviour, public DefenceSystem {
  CG_COMPONENT(S300AllSystemsControl)
 public:
  Ref<GameObject> TurretGO_one;  // "S300_one"
  Ref<S300SystemControl> systemControl_one;
  Ref<GameObject> TurretGO_two;  // "S300_two"
  Ref<S300SystemControl> systemControl_two;
  bool secSystemStateGlobal = false;  // the second launcher is in use

  void Start() override;

  SystemKind Kind() const override { return SystemKind::S300; }

  void UnlockLockSystem(bool stateFirst, bool stateSecond) override;
  void SetParamsToSystem(float aimingTime) override;
  void ActivateSystem() override;
  bool IsSystemWorking() override;
  int InSystemMissilesLeft();

 private:
  // The battle controller calls before this behaviour's first frame, so every operation
  // looks its launchers up when they are still unknown.
  void Init();
  template <class F>
  void EachInUse(F f);
};

}  // namespace cg
