// GameActions.cpp -- fire, reload, system cycles and the store's parameter hand-over.
#include "battle/GameActions.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"

namespace cg {

// One upgrade system's fields; the three cycles are identical but for these names.
struct GameActions::System {
  const char* batteryClass;
  Ref<GameObject>& button;
  Ref<GameObject>& indicatorGO;
  Ref<Component>& indicator;
  Ref<Component>& battery;
  bool& exist;
  bool& existLock;
  bool& second;
  bool& secondLock;
  float& aimingTime;
  float& reloadingTime;
  float& reloadingTimeLock;
  float& startReloading;
  bool& reloaded;
  bool reloadsMissiles;  // the HAWK shows its missiles coming back
};

namespace {

Ref<Component> ComponentOn(const Ref<GameObject>& object, std::string_view className) {
  return object ? Ref<Component>(object->GetComponent(className)) : Ref<Component>();
}

}  // namespace

void GameActions::CallOn(const Ref<Component>& target, std::string_view op,
                         std::initializer_list<Value> args) {
  if (Component* c = target.get())
    if (!c->Call(op, args)) Refused(*c, op);
}

bool GameActions::AskOn(const Ref<Component>& target, std::string_view op) {
  Component* c = target.get();
  if (!c) return false;
  Value result;
  if (!c->Call(op, {}, &result)) {
    Refused(*c, op);
    return false;
  }
  const bool* b = std::get_if<bool>(&result);
  return b && *b;
}

void GameActions::SetOn(Component& target, std::string_view field, const Value& value) {
  if (!target.SetField(field, value)) Refused(target, field);
}

// A refusal is a wiring fault of the scene (a renamed member, an argument of the wrong type); it
// would repeat every frame, so it is reported once.
void GameActions::Refused(const Component& target, std::string_view member) {
  std::string key = target.Type().name() + "." + std::string(member);
  for (const std::string& r : refused_)
    if (r == key) return;
  refused_.push_back(key);
  Log::Error("GameActions: " + key + " refused the call.");
}

GameActions::System GameActions::Hawk() {
  return {"HAWKAllSystemsControl",    AntiHeliBUTGO,         AntiHeliIndicatorGO,
          antiHeliIndicatorsControl,  hAWKAllSystemsControl, antiHeliTurretExist,
          antiHeliTurretExistLock,    antiHeliTwoTurrets,    antiHeliTwoTurretsLock,
          antiHeliAimingTime,         antiHeliReloadingTime, antiHeliReloadingTimeLock,
          startAntiHeliReloadingTime, antiHeliReloaded,      true};
}
GameActions::System GameActions::S300() {
  return {"S300AllSystemsControl",     AntiPlaneBUTGO,         AntiPlaneIndicatorGO,
          antiPlaneIndicatorsControl,  s300AllSystemsControl,  antiPlaneTurretExist,
          antiPlaneTurretExistLock,    antiPlaneTwoTurrets,    antiPlaneTwoTurretsLock,
          antiPlaneAimingTime,         antiPlaneReloadingTime, antiPlaneReloadingTimeLock,
          startAntiPlaneReloadingTime, antiPlaneReloaded,      false};
}
GameActions::System GameActions::Radar() {
  return {"RadarAllSystemsControl",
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
          false};
}

void GameActions::Start() {
  MANPADReloadingTimeLock = MANPADReloadingTime;
  startReloadingMANPADTime = Time::time() + MANPADReloadingTimeLock;
  rocketLoadingIndicatorsControl =
      ComponentOn(LoadingIndicatorGO, "RocketReloadingIndicatorsControl");
  CallOn(rocketLoadingIndicatorsControl, "UpdateLoadingIndicators",
         {false, doubleMANPADMissiles, 0.0f});
  selectLauncherControl = ComponentOn(MissileLaunchersGO, "SelectLauncherControl");
  lunchPointCurrent = lunchPointDown;

  SetUpSystem(Hawk());
  SetUpSystem(S300());
  SetUpSystem(Radar());

  GameObject* player = scene().Find("Player");
  if (!player) {
    Log::Error("Player object not found.");
    return;
  }
  mainCameraTransform = player->FindChild("Main Camera");
  if (!mainCameraTransform) {
    Log::Error("Main Camera object not found.");
    return;
  }
  targetIndicator = ComponentOn(mainCameraTransform, "TargetIndicator");
  if (!targetIndicator) {
    Log::Error("TargetIndicator not found on Main Camera.");
    return;
  }
  GiveSightParams();
  GameObject* missiles = scene().Find("Missiles");
  if (!missiles) {
    Log::Error("Missiles object not found.");
    return;
  }
  selectAndLaunchRocket = missiles->GetComponent("SelectAndLaunchRocket");
  if (!selectAndLaunchRocket) {
    Log::Error("SelectAndLaunchRocket not found on Missiles.");
    return;
  }
  AllRight = true;
}

void GameActions::SetUpSystem(System s) {
  s.reloadingTimeLock = s.reloadingTime;
  s.startReloading = Time::time() + s.reloadingTimeLock;
  s.indicator = ComponentOn(s.indicatorGO, "AntiAirIndicatorsControl");
  if (s.button) s.button->SetActive(false);
  CallOn(s.indicator, "SetNormalState", {false});
  s.battery = ComponentOn(TurretsSystemGO, s.batteryClass);
  CallOn(s.battery, "UnlockLockSystem", {false, false});
}

void GameActions::GiveSightParams() {
  if (Component* sight = targetIndicator.get()) {
    SetOn(*sight, "aimingTime", MANPADAimingTime);
    SetOn(*sight, "maxTargetingDistance", maxMANPADTargetingDistance);
  }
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
  Component* sight = targetIndicator.get();
  if (!sight || !selectAndLaunchRocket) return;
  std::optional<Value> locked = sight->GetField("FrontSightTarget");
  if (!locked) Refused(*sight, "FrontSightTarget");
  const Ref<GameObject>* target = locked ? std::get_if<Ref<GameObject>>(&*locked) : nullptr;
  if (!target || !*target) return;

  CallOn(selectAndLaunchRocket, "SelectAndLaunchMissileByName",
         {MANPADMissileNameLock, *target, lunchPointCurrent});
  MANPADMissilesCount += 1;
  if (MANPADMissilesCount == 1 && doubleMANPADMissilesLock) {
    lunchPointCurrent = lunchPointUp;
    CallOn(rocketLoadingIndicatorsControl, "UpdateLoadingIndicators", {false, false, 0.0f});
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
  CallOn(selectLauncherControl, "SelectedLauncherReloadedSound", {false});
  CallOn(rocketLoadingIndicatorsControl, "UpdateLoadingIndicators",
         {true, doubleMANPADMissiles, elapsed / MANPADReloadingTimeLock});
  if (elapsed > MANPADReloadingTimeLock) {
    CallOn(selectLauncherControl, "SelectedLauncherReloadedSound", {true});
    CallOn(rocketLoadingIndicatorsControl, "UpdateLoadingIndicators",
           {false, doubleMANPADMissiles, 0.0f});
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
  CallOn(s.battery, "ActivateSystem");
  s.startReloading = Time::time();
  s.reloaded = false;
}

void GameActions::SystemCycle(System s) {
  if (!s.existLock || s.reloaded) return;
  if (AskOn(s.battery, "IsSystemWorking")) {
    CallOn(s.indicator, "SetAimingState", {s.existLock});
    s.startReloading = Time::time();  // the reload counts from the end of the work
    return;
  }
  float elapsed = Time::time() - s.startReloading;
  float progress = elapsed / s.reloadingTimeLock;
  CallOn(s.indicator, "SetReloadingState", {s.existLock, progress});
  if (s.reloadsMissiles) CallOn(s.battery, "ReloadeMissiles", {progress});
  if (elapsed > s.reloadingTimeLock) {
    CallOn(s.indicator, "SetNormalState", {s.existLock});
    s.reloaded = true;
  }
}

void GameActions::UpdateGameParams() {
  if (!updateParams) return;
  if (doubleMANPADMissilesLock != doubleMANPADMissiles)
    CallOn(rocketLoadingIndicatorsControl, "UpdateLoadingIndicators",
           {false, doubleMANPADMissiles, 0.0f});
  GiveSightParams();
  MANPADReloadingTimeLock = MANPADReloadingTime;
  CallOn(selectLauncherControl, "SelectLauncherByName", {MANPADMissileName, doubleMANPADMissiles});
  CallOn(selectLauncherControl, "SelectedLauncherReloadedSound", {true});
  MANPADMissileNameLock = MANPADMissileName;
  doubleMANPADMissilesLock = doubleMANPADMissiles;
  if (Component* sight = targetIndicator.get()) SetOn(*sight, "ParamsUpdate", true);

  ApplySystemParams(Hawk());
  ApplySystemParams(S300());
  ApplySystemParams(Radar());
  updateParams = false;
}

void GameActions::ApplySystemParams(System s) {
  if (s.existLock != s.exist || s.secondLock != s.second) {
    if (s.button) s.button->SetActive(s.exist);
    CallOn(s.indicator, "SetNormalState", {s.exist});
    CallOn(s.battery, "UnlockLockSystem", {s.exist, s.second});
    if (s.exist && s.reloadsMissiles) CallOn(s.battery, "ReloadeMissiles", {1.0f});
  }
  if (s.exist) {
    s.reloadingTimeLock = s.reloadingTime;
    CallOn(s.battery, "SetParamsToSystem", {s.aimingTime});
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
