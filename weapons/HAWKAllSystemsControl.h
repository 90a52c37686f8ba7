// HAWKAllSystemsControl.h -- the HAWK battery as the battle controller sees it: one launcher,
// or two with the second-battery upgrade.
#pragma once

#include "battle/WeaponPorts.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace cg {

class HAWKSystemControl;

class HAWKAllSystemsControl : public Behaviour, public DefenceSystem, public MissileRestock {
  CG_COMPONENT(HAWKAllSystemsControl)
 public:
  Ref<GameObject> HAWKCartGO_one;  // "HAWK_one"
  Ref<HAWKSystemControl> hAWKSystemControl_one;
  Ref<GameObject> HAWKCartGO_two;  // "HAWK_two"
  Ref<HAWKSystemControl> hAWKSystemControl_two;
  bool secSystemStateGlobal = false;  // the second launcher is in use

  void Start() override;

  SystemKind Kind() const override { return SystemKind::HAWK; }

  void UnlockLockSystem(bool stateFirst, bool stateSecond) override;
  void SetParamsToSystem(float rotationTime) override;
  void ActivateSystem() override;
  bool IsSystemWorking() override;
  void ReloadeMissiles(float percentage) override;
  int InSystemMissilesLeft();

 private:
  // The battle controller calls before this behaviour's first frame, so every operation
  // looks its launchers up when they are still unknown.
  void Init();
  template <class F>
  void EachInUse(F f);
};

}  // namespace cg
