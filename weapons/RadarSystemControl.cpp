// RadarSystemControl.cpp -- the radar's parts and its navigation.
#include "weapons/RadarSystemControl.h"

#include <cstdint>
#include <limits>

#include "weapons/RadarNavigationControl.h"

namespace cg {

// Finds the radar's three parts once and turns requests into changes on the navigation component:
// a duration, a start flag or a tracking flag. The start is not immediate, as the navigation picks
// the flag up in its own Update. Each method calls Init first, so no order of calls is needed, and
// a missing part or navigation is passed over.
void RadarSystemControl::Init() {
  if (TurretGOPartZerro) return;
  TurretGOPartZerro = gameObject().FindChild("ComandCenter");
  if (GameObject* centre = TurretGOPartZerro.get())
    navigationControl = centre->GetComponent<RadarNavigationControl>();
  TurretGOPartOne = gameObject().FindChild("Antena");
  TurretGOPartTwo = gameObject().FindChild("Track");
}

void RadarSystemControl::UnlockLockSystem(bool state) {
  Init();
  // Locking ends the highlighting at once instead of leaving frames, sound and spin on until the
  // timer is up.
  if (!state)
    if (RadarNavigationControl* nav = navigationControl.get()) nav->StopHighlighteTargets();
  // Only the antenna and the track are switched; the command centre is left out because its
  // navigation must go on updating.
  for (GameObject* part : {TurretGOPartOne.get(), TurretGOPartTwo.get()})
    if (part && part->activeSelf() != state) part->SetActive(state);
}

std::int64_t RadarSystemControl::HighlightingMillis(float upTimeSeconds) {
  const float ms = upTimeSeconds * 1000.0f;
  // The up-time line grows 3% a level: past level 1 167 its milliseconds pass 2^63, which as a
  // count would wrap negative and end the highlighting at once. It lasts as long as it can.
  if (!(ms > 0.0f)) return 0;
  // The bound is exact as a float, and the next float below it still fits the integer, so the cast
  // after this check cannot overflow. An infinite time ends up here too.
  if (ms >= 0x1p63f) return std::numeric_limits<std::int64_t>::max();
  // For example 2.5 seconds become 2500.
  return static_cast<std::int64_t>(ms);
}

void RadarSystemControl::SetParamsToSystem(float aimingTime) {
  Init();
  if (RadarNavigationControl* nav = navigationControl.get())
    nav->targetsHighlightingTime = HighlightingMillis(aimingTime);
}

void RadarSystemControl::ActivateSystem() {
  Init();
  // IsSystemWorking stays false after this until the navigation's next unpaused Update has started
  // the period.
  if (RadarNavigationControl* nav = navigationControl.get()) nav->startWork = true;
}

bool RadarSystemControl::IsSystemWorking() {
  Init();
  RadarNavigationControl* nav = navigationControl.get();
  return nav && nav->isWorking;
}

void RadarSystemControl::UpdateMissileTrackState(bool state) {
  Init();
  if (RadarNavigationControl* nav = navigationControl.get())
    nav->UpdateMissileTrakingPosibility(state);
}

CG_REFLECT(RadarSystemControl, CG_FIELD(TurretGOPartZerro), CG_FIELD(navigationControl),
           CG_FIELD(TurretGOPartOne), CG_FIELD(TurretGOPartTwo), CG_OP(UnlockLockSystem),
           CG_OP(SetParamsToSystem), CG_OP(ActivateSystem), CG_OP(IsSystemWorking),
           CG_OP(UpdateMissileTrackState))

}  // namespace cg
