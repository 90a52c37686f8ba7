// S300AllSystemsControl.cpp -- every operation goes to launcher one and, when in use, two.
#include "weapons/S300AllSystemsControl.h"

#include "names/SceneNames.h"
#include "platform/core/Log.h"
#include "weapons/S300SystemControl.h"

namespace cg {

// Treats one or two launchers as a single battery. UnlockLockSystem decides whether the second
// launcher counts, and the other operations go through EachInUse, which visits launcher one and
// then, if that flag is set, launcher two. Yes-or-no answers are joined with "or", missile counts
// are added up.
void S300AllSystemsControl::Init() {
  // Only launcher one ends the search. While it is missing, each operation looks again and logs
  // the warning again.
  if (systemControl_one) return;
  TurretGO_one = gameObject().FindChild(names::kS300_one);
  TurretGO_two = gameObject().FindChild(names::kS300_two);
  if (TurretGO_one) systemControl_one = TurretGO_one->GetComponent<S300SystemControl>();
  if (TurretGO_two) systemControl_two = TurretGO_two->GetComponent<S300SystemControl>();
  if (!systemControl_one) Log::Warning("S300_one object not found.");
}

void S300AllSystemsControl::Start() {
  Init();
}

template <class F>
void S300AllSystemsControl::EachInUse(F f) {
  Init();
  if (S300SystemControl* one = systemControl_one.get()) f(*one);
  if (secSystemStateGlobal)
    if (S300SystemControl* two = systemControl_two.get()) f(*two);
}

void S300AllSystemsControl::UnlockLockSystem(bool stateFirst, bool stateSecond) {
  Init();
  // The second launcher needs the first: false and true give false for both. Both are called
  // directly, not through EachInUse, because a launcher going out of use must still be switched
  // off.
  secSystemStateGlobal = stateFirst && stateSecond;
  if (S300SystemControl* one = systemControl_one.get()) one->UnlockLockSystem(stateFirst);
  if (S300SystemControl* two = systemControl_two.get()) two->UnlockLockSystem(secSystemStateGlobal);
}

void S300AllSystemsControl::SetParamsToSystem(float aimingTime) {
  // Each launcher draws its own random spread, so two launchers given the same time can fire at
  // different intervals.
  EachInUse([&](S300SystemControl& s) { s.SetParamsToSystem(aimingTime); });
}

void S300AllSystemsControl::ActivateSystem() {
  EachInUse([](S300SystemControl& s) { s.ActivateSystem(); });
}

bool S300AllSystemsControl::IsSystemWorking() {
  bool working = false;
  EachInUse([&](S300SystemControl& s) { working = working || s.IsSystemWorking(); });
  return working;
}

int S300AllSystemsControl::InSystemMissilesLeft() {
  int left = 0;
  // Two full launchers give 4 + 4 = 8; with none found the sum stays 0.
  EachInUse([&](S300SystemControl& s) { left += s.InSystemMissilesLeft(); });
  return left;
}

CG_REFLECT(S300AllSystemsControl, CG_FIELD(TurretGO_one), CG_FIELD(systemControl_one),
           CG_FIELD(TurretGO_two), CG_FIELD(systemControl_two), CG_FIELD(secSystemStateGlobal),
           CG_OP(UnlockLockSystem), CG_OP(SetParamsToSystem), CG_OP(ActivateSystem),
           CG_OP(IsSystemWorking), CG_OP(InSystemMissilesLeft))

}  // namespace cg
