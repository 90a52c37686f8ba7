// GameActions.cpp -- fire, reload, system cycles and the store's parameter hand-over.
#include "battle/GameActions.h"

#include <utility>

#include "battle/WeaponPorts.h"
#include "names/SceneNames.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"

namespace cg {

// One upgrade system's fields; the three cycles are identical but for these names.
struct GameActions::System {
  SystemKind kind;
  const char* label;  // for the log
  Ref<GameObject>& button;
  Ref<GameObject>& indicatorGO;
  Ref<SystemIndicator>& indicator;
  Ref<DefenceSystem>& battery;
  bool& exist;
  bool& existLock;
  bool& second;
  bool& secondLock;
  float& aimingTime;
  float& reloadingTime;
  float& reloadingTimeLock;
  float& startReloading;
  bool& reloaded;
  Ref<MissileRestock>* restock;  // the HAWK's: shows its missiles coming back; else null
};

namespace {

// Calls one operation of a collaborator when it is there (a missing one was logged when it was
// sought).
template <class Port, class... Params, class... Args>
void On(const Ref<Port>& target, void (Port::*op)(Params...), Args&&... args) {
  if (Port* p = target.get()) (p->*op)(std::forward<Args>(args)...);
}

// The collaborator implementing `Port` on `object`; logged once, when it is sought, if missing.
template <class Port>
Port* FindWeaponOn(const Ref<GameObject>& object, const char* what, const char* holder) {
  Port* found = object ? object->GetComponent<Port>() : nullptr;
  if (!found) Log::Error(std::string(what) + " not found on " + holder + ".");
  return found;
}

}  // namespace

GameActions::System GameActions::Hawk() {
  return {SystemKind::HAWK,
          "HAWK",
          AntiHeliBUTGO,
          AntiHeliIndicatorGO,
          antiHeliIndicatorsControl,
          hAWKAllSystemsControl,
          antiHeliTurretExist,
          antiHeliTurretExistLock,
          antiHeliTwoTurrets,
          antiHeliTwoTurretsLock,
          antiHeliAimingTime,
          antiHeliReloadingTime,
          antiHeliReloadingTimeLock,
          startAntiHeliReloadingTime,
          antiHeliReloaded,
          &hawkRestock_};
}
GameActions::System GameActions::S300() {
  return {SystemKind::S300,
          "S300",
          AntiPlaneBUTGO,
          AntiPlaneIndicatorGO,
          antiPlaneIndicatorsControl,
          s300AllSystemsControl,
          antiPlaneTurretExist,
          antiPlaneTurretExistLock,
          antiPlaneTwoTurrets,
          antiPlaneTwoTurretsLock,
          antiPlaneAimingTime,
          antiPlaneReloadingTime,
          antiPlaneReloadingTimeLock,
          startAntiPlaneReloadingTime,
          antiPlaneReloaded,
          nullptr};
}
GameActions::System GameActions::Radar() {
  return {SystemKind::Radar,
          "Radar",
          radarBUTGO,
          radarIndicatorGO,
          radarIndicatorsControl,
          radarAllSystemsControl,
          radarExist,
          radarExistLock,
          canTrackMissiles,
          canTrackMissilesLock,
          radarUpTime,
          radarReloadingTime,
          radarReloadingTimeLock,
          radarStartReloadingTime,
          radarReloaded,
          nullptr};
}

void GameActions::Start() {
  MANPADReloadingTimeLock = MANPADReloadingTime;
  startReloadingMANPADTime = Time::time() + MANPADReloadingTimeLock;
  rocketLoadingIndicatorsControl = FindWeaponOn<MissileReloadIndicator>(
      LoadingIndicatorGO, "RocketReloadingIndicatorsControl", "LoadingIndicatorGO");
  On(rocketLoadingIndicatorsControl, &MissileReloadIndicator::UpdateLoadingIndicators, false,
     doubleMANPADMissiles, 0.0f);
  selectLauncherControl = FindWeaponOn<LauncherSelection>(
      MissileLaunchersGO, "SelectLauncherControl", "MissileLaunchersGO");
  lunchPointCurrent = lunchPointDown;

  SetUpSystem(Hawk());
  SetUpSystem(S300());
  SetUpSystem(Radar());

  GameObject* player = scene().Find(names::kPlayer);
  if (!player) {
    Log::Error("Player object not found.");
    return;
  }
  mainCameraTransform = player->FindChild(names::kMainCamera);
  if (!mainCameraTransform) {
    Log::Error("Main Camera object not found.");
    return;
  }
  targetIndicator = mainCameraTransform->GetComponent<Sight>();
  if (!targetIndicator) {
    Log::Error("TargetIndicator not found on Main Camera.");
    return;
  }
  GiveSightParams();
  GameObject* missiles = scene().Find(names::kMissiles);
  if (!missiles) {
    Log::Error("Missiles object not found.");
    return;
  }
  selectAndLaunchRocket = missiles->GetComponent<MissileLauncher>();
  if (!selectAndLaunchRocket) {
    Log::Error("SelectAndLaunchRocket not found on Missiles.");
    return;
  }
  AllRight = true;
}

void GameActions::SetUpSystem(System s) {
  s.reloadingTimeLock = s.reloadingTime;
  s.startReloading = Time::time() + s.reloadingTimeLock;
  const std::string label = std::string(s.label) + " indicator";
  s.indicator =
      FindWeaponOn<SystemIndicator>(s.indicatorGO, "AntiAirIndicatorsControl", label.c_str());
  if (s.button) s.button->SetActive(false);
  On(s.indicator, &SystemIndicator::SetNormalState, false);
  s.battery = TurretsSystemGO ? FindDefenceSystem(*TurretsSystemGO, s.kind) : nullptr;
  if (!s.battery) Log::Error(std::string(s.label) + " battery not found on TurretsSystemGO.");
  if (s.restock) *s.restock = dynamic_cast<MissileRestock*>(s.battery.get());
  On(s.battery, &DefenceSystem::UnlockLockSystem, false, false);
}

void GameActions::GiveSightParams() {
  On(targetIndicator, &Sight::SetSearch, MANPADAimingTime, maxMANPADTargetingDistance);
}

void GameActions::Update() {
  if (Time::timeScale() == 0.0f) return;
  SystemCycle(Radar());
  SystemCycle(S300());
  SystemCycle(Hawk());
  MissileReload();
  if (Input::GetKey(KeyCode::Space) && Input::GetMouseButtonDown(0))
    Fire();
  else if (Input::GetMouseButtonDown(1))
    StartAntiHeliTurret();
  else if (Input::GetMouseButtonDown(2))
    StartAntiPlaneTurret();
  UpdateGameParams();
}

void GameActions::Fire() {
  if (!AllRight || !MANPADReloaded) return;
  Sight* sight = targetIndicator.get();
  if (!sight || !selectAndLaunchRocket) return;
  Ref<GameObject> target = sight->LockedTarget();
  if (!target) {
    sight->ShowNoLock();
    return;
  }

  On(selectAndLaunchRocket, &MissileLauncher::SelectAndLaunchMissileByName, MANPADMissileNameLock,
     target, lunchPointCurrent);
  MANPADMissilesCount += 1;
  if (MANPADMissilesCount == 1 && doubleMANPADMissilesLock) {
    lunchPointCurrent = lunchPointUp;
    On(rocketLoadingIndicatorsControl, &MissileReloadIndicator::UpdateLoadingIndicators, false,
       false, 0.0f);
    return;
  }
  lunchPointCurrent = lunchPointDown;
  MANPADMissilesCount = 0;
  startReloadingMANPADTime = Time::time();
  MANPADReloaded = false;
}

void GameActions::MissileReload() {
  if (MANPADReloaded) return;
  float elapsed = Time::time() - startReloadingMANPADTime;
  On(selectLauncherControl, &LauncherSelection::SelectedLauncherReloadedSound, false);
  On(rocketLoadingIndicatorsControl, &MissileReloadIndicator::UpdateLoadingIndicators, true,
     doubleMANPADMissiles, elapsed / MANPADReloadingTimeLock);
  if (elapsed > MANPADReloadingTimeLock) {
    On(selectLauncherControl, &LauncherSelection::SelectedLauncherReloadedSound, true);
    On(rocketLoadingIndicatorsControl, &MissileReloadIndicator::UpdateLoadingIndicators, false,
       doubleMANPADMissiles, 0.0f);
    MANPADReloaded = true;
  }
}

void GameActions::StartAntiHeliTurret() {
  StartSystem(Hawk());
}
void GameActions::StartAntiPlaneTurret() {
  StartSystem(S300());
}
void GameActions::StartRadar() {
  StartSystem(Radar());
}

void GameActions::StartSystem(System s) {
  // Without its battery in the scene a bought system has nothing to start.
  if (!AllRight || !s.existLock || !s.reloaded || !s.battery) return;
  On(s.battery, &DefenceSystem::ActivateSystem);
  s.startReloading = Time::time();
  s.reloaded = false;
}

void GameActions::SystemCycle(System s) {
  if (!s.existLock || s.reloaded) return;
  DefenceSystem* battery = s.battery.get();
  if (battery && battery->IsSystemWorking()) {
    On(s.indicator, &SystemIndicator::SetAimingState, s.existLock);
    s.startReloading = Time::time();  // the reload counts from the end of the work
    return;
  }
  float elapsed = Time::time() - s.startReloading;
  float progress = elapsed / s.reloadingTimeLock;
  On(s.indicator, &SystemIndicator::SetReloadingState, s.existLock, progress);
  if (s.restock) On(*s.restock, &MissileRestock::ReloadeMissiles, progress);
  if (elapsed > s.reloadingTimeLock) {
    On(s.indicator, &SystemIndicator::SetNormalState, s.existLock);
    s.reloaded = true;
  }
}

void GameActions::UpdateGameParams() {
  if (!updateParams) return;
  if (doubleMANPADMissilesLock != doubleMANPADMissiles)
    On(rocketLoadingIndicatorsControl, &MissileReloadIndicator::UpdateLoadingIndicators, false,
       doubleMANPADMissiles, 0.0f);
  GiveSightParams();
  MANPADReloadingTimeLock = MANPADReloadingTime;
  On(selectLauncherControl, &LauncherSelection::SelectLauncherByName, MANPADMissileName,
     doubleMANPADMissiles);
  On(selectLauncherControl, &LauncherSelection::SelectedLauncherReloadedSound, true);
  MANPADMissileNameLock = MANPADMissileName;
  doubleMANPADMissilesLock = doubleMANPADMissiles;
  On(targetIndicator, &Sight::RequestParamsUpdate);

  ApplySystemParams(Hawk());
  ApplySystemParams(S300());
  ApplySystemParams(Radar());
  updateParams = false;
}

void GameActions::ApplySystemParams(System s) {
  if (s.existLock != s.exist || s.secondLock != s.second) {
    if (s.button) s.button->SetActive(s.exist);
    On(s.indicator, &SystemIndicator::SetNormalState, s.exist);
    On(s.battery, &DefenceSystem::UnlockLockSystem, s.exist, s.second);
    if (s.exist && s.restock) On(*s.restock, &MissileRestock::ReloadeMissiles, 1.0f);
  }
  if (s.exist) {
    s.reloadingTimeLock = s.reloadingTime;
    On(s.battery, &DefenceSystem::SetParamsToSystem, s.aimingTime);
  }
  s.existLock = s.exist;
  s.secondLock = s.second;
}

CG_REFLECT(GameActions, CG_FIELD(LoadingIndicatorGO), CG_FIELD(rocketLoadingIndicatorsControl),
           CG_FIELD(MissileLaunchersGO), CG_FIELD(selectLauncherControl), CG_FIELD(lunchPointUp),
           CG_FIELD(lunchPointDown), CG_FIELD(lunchPointCurrent), CG_FIELD(MANPADMissileName),
           CG_FIELD(MANPADMissileNameLock), CG_FIELD(MANPADAimingTime),
           CG_FIELD(MANPADReloadingTime), CG_FIELD(MANPADReloadingTimeLock),
           CG_FIELD(startReloadingMANPADTime), CG_FIELD(MANPADReloaded),
           CG_FIELD(maxMANPADTargetingDistance), CG_FIELD(doubleMANPADMissiles),
           CG_FIELD(doubleMANPADMissilesLock), CG_FIELD(MANPADMissilesCount),
           CG_FIELD(TurretsSystemGO), CG_FIELD(AntiHeliBUTGO), CG_FIELD(AntiHeliIndicatorGO),
           CG_FIELD(antiHeliIndicatorsControl), CG_FIELD(hAWKAllSystemsControl),
           CG_FIELD(antiHeliTurretExist), CG_FIELD(antiHeliTurretExistLock),
           CG_FIELD(antiHeliTwoTurrets), CG_FIELD(antiHeliTwoTurretsLock),
           CG_FIELD(antiHeliAimingTime), CG_FIELD(antiHeliReloadingTime),
           CG_FIELD(antiHeliReloadingTimeLock), CG_FIELD(startAntiHeliReloadingTime),
           CG_FIELD(antiHeliReloaded), CG_FIELD(AntiPlaneBUTGO), CG_FIELD(AntiPlaneIndicatorGO),
           CG_FIELD(antiPlaneIndicatorsControl), CG_FIELD(s300AllSystemsControl),
           CG_FIELD(antiPlaneTurretExist), CG_FIELD(antiPlaneTurretExistLock),
           CG_FIELD(antiPlaneTwoTurrets), CG_FIELD(antiPlaneTwoTurretsLock),
           CG_FIELD(antiPlaneAimingTime), CG_FIELD(antiPlaneReloadingTime),
           CG_FIELD(antiPlaneReloadingTimeLock), CG_FIELD(startAntiPlaneReloadingTime),
           CG_FIELD(antiPlaneReloaded), CG_FIELD(radarBUTGO), CG_FIELD(radarIndicatorGO),
           CG_FIELD(radarIndicatorsControl), CG_FIELD(radarAllSystemsControl), CG_FIELD(radarExist),
           CG_FIELD(radarExistLock), CG_FIELD(canTrackMissiles), CG_FIELD(canTrackMissilesLock),
           CG_FIELD(radarUpTime), CG_FIELD(radarReloadingTime), CG_FIELD(radarReloadingTimeLock),
           CG_FIELD(radarStartReloadingTime), CG_FIELD(radarReloaded), CG_FIELD(updateParams),
           CG_FIELD(AllRight), CG_FIELD(mainCameraTransform), CG_FIELD(targetIndicator),
           CG_FIELD(selectAndLaunchRocket), CG_OP(Fire), CG_OP(StartAntiHeliTurret),
           CG_OP(StartAntiPlaneTurret), CG_OP(StartRadar), CG_OP(UpdateGameParams))

}  // namespace cg
