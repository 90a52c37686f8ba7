// HAWKAllSystemsControl.h -- the HAWK battery as the battle controller sees it: one launcher,
// or two with the second-battery upgrade.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace cg {

class HAWKSystemControl;

class HAWKAllSystemsControl : public Behaviour {
  CG_COMPONENT(HAWKAllSystemsControl)
 public:
  Ref<GameObject> HAWKCartGO_one;  // "HAWK_one"
  Ref<HAWKSystemControl> hAWKSystemControl_one;
  Ref<GameObject> HAWKCartGO_two;  // "HAWK_two"
  Ref<HAWKSystemControl> hAWKSystemControl_two;
  bool secSystemStateGlobal = false;  // the second launcher is in use

  void Start() override;

  void UnlockLockSystem(bool stateFirst, bool stateSecond);
  void SetParamsToSystem(float rotationTime);
  void ActivateSystem();
  bool IsSystemWorking();
  void ReloadeMissiles(float percentage);
  int InSystemMissilesLeft();

 private:
  // The battle controller calls before this behaviour's first frame, so every operation
  // looks its launchers up when they are still unknown.
  void Init();
  template <class F>
  void EachInUse(F f);
};

}  // namespace cg
