// HAWKAllSystemsControl.cpp -- every operation goes to launcher one and, when in use, two.
#include "weapons/HAWKAllSystemsControl.h"

#include "names/SceneNames.h"
#include "platform/core/Log.h"
#include "weapons/HAWKSystemControl.h"

namespace cg {

// Passes each operation on to one or two HAWK launchers and merges their answers. Init finds the
// launchers by child name and does nothing once launcher one is known. UnlockLockSystem decides
// whether launcher two is in use, and EachInUse applies that decision to the other operations.
void HAWKAllSystemsControl::Init() {
  if (hAWKSystemControl_one) return;
  HAWKCartGO_one = gameObject().FindChild(names::kHAWK_one);
  HAWKCartGO_two = gameObject().FindChild(names::kHAWK_two);
  if (HAWKCartGO_one) hAWKSystemControl_one = HAWKCartGO_one->GetComponent<HAWKSystemControl>();
  if (HAWKCartGO_two) hAWKSystemControl_two = HAWKCartGO_two->GetComponent<HAWKSystemControl>();
  if (!hAWKSystemControl_one) Log::Warning("HAWK_one object not found.");
}

void HAWKAllSystemsControl::Start() {
  Init();
}

template <class F>
void HAWKAllSystemsControl::EachInUse(F f) {
  // Operations may arrive before Start, so the launchers are looked up here as well.
  Init();
  if (HAWKSystemControl* one = hAWKSystemControl_one.get()) f(*one);
  if (secSystemStateGlobal)
    if (HAWKSystemControl* two = hAWKSystemControl_two.get()) f(*two);
}

void HAWKAllSystemsControl::UnlockLockSystem(bool stateFirst, bool stateSecond) {
  Init();
  // The second launcher counts only together with the first: (false, true) leaves both locked.
  secSystemStateGlobal = stateFirst && stateSecond;
  if (HAWKSystemControl* one = hAWKSystemControl_one.get()) one->UnlockLockSystem(stateFirst);
  // Called directly and not through EachInUse, which would skip launcher two just when it has to
  // be told to lock.
  if (HAWKSystemControl* two = hAWKSystemControl_two.get())
    two->UnlockLockSystem(secSystemStateGlobal);
}

void HAWKAllSystemsControl::SetParamsToSystem(float rotationTime) {
  EachInUse([&](HAWKSystemControl& s) { s.SetParamsToSystem(rotationTime); });
}

void HAWKAllSystemsControl::ActivateSystem() {
  EachInUse([](HAWKSystemControl& s) { s.ActivateSystem(); });
}

bool HAWKAllSystemsControl::IsSystemWorking() {
  bool working = false;
  // Once launcher one reports work, launcher two is not asked.
  EachInUse([&](HAWKSystemControl& s) { working = working || s.IsSystemWorking(); });
  return working;
}

void HAWKAllSystemsControl::ReloadeMissiles(float percentage) {
  EachInUse([&](HAWKSystemControl& s) { s.ReloadeMissiles(percentage); });
}

// Missiles on a second launcher that is not in use are left out of the sum.
int HAWKAllSystemsControl::InSystemMissilesLeft() {
  int left = 0;
  EachInUse([&](HAWKSystemControl& s) { left += s.InSystemMissilesLeft(); });
  return left;
}

CG_REFLECT(HAWKAllSystemsControl, CG_FIELD(HAWKCartGO_one), CG_FIELD(hAWKSystemControl_one),
           CG_FIELD(HAWKCartGO_two), CG_FIELD(hAWKSystemControl_two),
           CG_FIELD(secSystemStateGlobal), CG_OP(UnlockLockSystem), CG_OP(SetParamsToSystem),
           CG_OP(ActivateSystem), CG_OP(IsSystemWorking), CG_OP(ReloadeMissiles),
           CG_OP(InSystemMissilesLeft))

}  // namespace cg
