// RadarAllSystemsControl.cpp -- the radar front.
#include "weapons/RadarAllSystemsControl.h"

#include "battle/SelectAndLaunchAircraft.h"
#include "names/SceneNames.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "weapons/RadarSystemControl.h"

namespace cg {

// Passes the battle controller's radar requests on to the RadarSystemControl on the radar's
// object, and keeps the missile tracking flag in step between that radar and the launcher. Every
// entry point runs Init first, which looks the parts up by name until the radar is found and
// returns at once after that, so calls may come before Start. A radar that is not found makes
// requests do nothing and IsSystemWorking answer false.
void RadarAllSystemsControl::Init() {
  if (systemControl_one) return;
  TurretGO_one = gameObject().FindChild(names::kRadarTrack);
  if (GameObject* radar = TurretGO_one.get())
    systemControl_one = radar->GetComponent<RadarSystemControl>();
  if (!systemControl_one) Log::Warning("RadarTrack object not found.");
  if (GameObject* enemies = scene().Find(names::kEnemyTargets))
    selectAndLaunchAircraft = enemies->GetComponent<SelectAndLaunchAircraft>();
}

void RadarAllSystemsControl::Start() {
  Init();
}

void RadarAllSystemsControl::UnlockLockSystem(bool stateFirst, bool canTrackMissiles) {
  Init();
  RadarSystemControl* radar = systemControl_one.get();
  if (radar) radar->UnlockLockSystem(stateFirst);
  // A locked radar never tracks: a call with false and true still gives false.
  bool tracking = stateFirst && canTrackMissiles;
  if (SelectAndLaunchAircraft* launcher = selectAndLaunchAircraft.get())
    launcher->canTrackMissiles = tracking;
  // The launcher's flag is written on each call, but the walk over the aircraft in flight is made
  // only when the value differs from the one last applied.
  if (tracking != curCanTrackMissiles && radar) radar->UpdateMissileTrackState(tracking);
  curCanTrackMissiles = tracking;
}

void RadarAllSystemsControl::SetParamsToSystem(float aimingTime) {
  Init();
  if (RadarSystemControl* radar = systemControl_one.get()) radar->SetParamsToSystem(aimingTime);
}

void RadarAllSystemsControl::ActivateSystem() {
  Init();
  if (RadarSystemControl* radar = systemControl_one.get()) radar->ActivateSystem();
}

bool RadarAllSystemsControl::IsSystemWorking() {
  Init();
  RadarSystemControl* radar = systemControl_one.get();
  return radar && radar->IsSystemWorking();
}

CG_REFLECT(RadarAllSystemsControl, CG_FIELD(TurretGO_one), CG_FIELD(systemControl_one),
           CG_FIELD(selectAndLaunchAircraft), CG_FIELD(curCanTrackMissiles),
           CG_OP(UnlockLockSystem), CG_OP(SetParamsToSystem), CG_OP(ActivateSystem),
           CG_OP(IsSystemWorking))

}  // namespace cg
