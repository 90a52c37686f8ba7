// GameActions.cpp -- fire, reload, system cycles and the store's parameter hand-over.
#include "battle/GameActions.h"

#include <utility>

#include "battle/WeaponsLink.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"

namespace cg {

// One upgrade system's fields; the three cycles are identical but for these names.
struct GameActions::System {
  // The members are references apart from the last flag, so a System passed by value still writes
  // to the GameActions fields. Build one for the call at hand and don't keep it beyond the life of
  // its GameActions.
  const WeaponsLink::Battery& link;
  Ref<GameObject>& button;
  Ref<GameObject>& indicatorGO;
  Ref<Component>& indicator;
  Ref<Component>& battery;
  // The plain flag is what the store has set and the Lock twin is what the battle currently obeys.
  // ApplySystemParams compares the two and then copies the first into the second.
  bool& exist;
  bool& existLock;
  // The system's second upgrade: two turrets for the HAWK and S300, missile tracking for the
  // radar.
  bool& second;
  bool& secondLock;
  // For the radar this is radarUpTime.
  float& aimingTime;
  float& reloadingTime;
  float& reloadingTimeLock;
  // Game time from which the reload is counted. SystemCycle keeps moving it forward while the
  // battery works.
  float& startReloading;
  // True when the system may be started, false from activation until the reload ends.
  bool& reloaded;
  bool reloadsMissiles;  // the HAWK shows its missiles coming back
};

namespace {

const WeaponsLink& Weapons() {
  return WeaponsLink::Get();
}

// Calls one linked operation on `target` when both are there.
template <class Op, class... Args>
void On(const Ref<Component>& target, const Op& op, Args&&... args) {
  // The caller isn't told whether the operation ran. Where the answer matters, as with the sight's
  // target or a battery's working state, the code tests the operation itself instead of using this
  // helper.
  Component* c = target.get();
  if (c && op) op(*c, std::forward<Args>(args)...);
}

Ref<Component> ComponentOn(const Ref<GameObject>& object, const WeaponsLink::Find& find) {
  return Ref<Component>(WeaponsLink::FindOn(find, object.get()));
}

}  // namespace

GameActions::System GameActions::Hawk() {
  // The values are matched to System's members by position. Many neighbours share a type, so two
  // swapped entries would still compile and quietly cross two settings.
  return {WeaponsLink::Get().hawk,    AntiHeliBUTGO,         AntiHeliIndicatorGO,
          antiHeliIndicatorsControl,  hAWKAllSystemsControl, antiHeliTurretExist,
          antiHeliTurretExistLock,    antiHeliTwoTurrets,    antiHeliTwoTurretsLock,
          antiHeliAimingTime,         antiHeliReloadingTime, antiHeliReloadingTimeLock,
          startAntiHeliReloadingTime, antiHeliReloaded,      true};
}
GameActions::System GameActions::S300() {
  return {WeaponsLink::Get().s300,     AntiPlaneBUTGO,         AntiPlaneIndicatorGO,
          antiPlaneIndicatorsControl,  s300AllSystemsControl,  antiPlaneTurretExist,
          antiPlaneTurretExistLock,    antiPlaneTwoTurrets,    antiPlaneTwoTurretsLock,
          antiPlaneAimingTime,         antiPlaneReloadingTime, antiPlaneReloadingTimeLock,
          startAntiPlaneReloadingTime, antiPlaneReloaded,      false};
}
GameActions::System GameActions::Radar() {
  // The radar fits the turret layout by giving its tracking flag as the second upgrade and its up
  // time as the aiming time.
  return {WeaponsLink::Get().radar,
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
  const WeaponsLink& w = Weapons();
  rocketLoadingIndicatorsControl = ComponentOn(LoadingIndicatorGO, w.missileIndicators.find);
  On(rocketLoadingIndicatorsControl, w.missileIndicators.updateLoadingIndicators, false,
     doubleMANPADMissiles, 0.0f);
  selectLauncherControl = ComponentOn(MissileLaunchersGO, w.launcherSelection.find);
  // The lower point serves the first missile; Fire switches to the upper one for the second of a
  // double launcher.
  lunchPointCurrent = lunchPointDown;

  // The systems are set up before the lookups that can return early, so their buttons are hidden
  // and their batteries locked even when the player or the missiles are absent. AllRight then
  // stays false, which blocks Fire and StartSystem.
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
  targetIndicator = ComponentOn(mainCameraTransform, w.sight.find);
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
  selectAndLaunchRocket = WeaponsLink::FindOn(w.launcher.find, missiles);
  if (!selectAndLaunchRocket) {
    Log::Error("SelectAndLaunchRocket not found on Missiles.");
    return;
  }
  AllRight = true;
}

void GameActions::SetUpSystem(System s) {
  s.reloadingTimeLock = s.reloadingTime;
  s.startReloading = Time::time() + s.reloadingTimeLock;
  const WeaponsLink::SystemIndicator& indicator = Weapons().systemIndicator;
  s.indicator = ComponentOn(s.indicatorGO, indicator.find);
  // Each system begins hidden and locked whatever its exist flag says. A flag already set takes
  // effect when UpdateGameParams sees it differ from the Lock copy.
  if (s.button) s.button->SetActive(false);
  On(s.indicator, indicator.setNormalState, false);
  s.battery = ComponentOn(TurretsSystemGO, s.link.find);
  On(s.battery, s.link.unlockLockSystem, false, false);
}

void GameActions::GiveSightParams() {
  On(targetIndicator, Weapons().sight.setParams, MANPADAimingTime, maxMANPADTargetingDistance);
}

void GameActions::Update() {
  // A stopped clock also holds back store changes: updateParams stays set and is applied on the
  // first running frame.
  if (Time::timeScale() == 0.0f) return;
  // Cycles and reload run before the input is read, so a weapon whose reload ends on this frame
  // can be used on this frame.
  SystemCycle(Radar());
  SystemCycle(S300());
  SystemCycle(Hawk());
  MissileReload();
  // One action per frame at most, the shot taking precedence. A left click without Space does
  // nothing here.
  if (Input::GetKey(KeyCode::Space) && Input::GetMouseButtonDown(0))
    Fire();
  else if (Input::GetMouseButtonDown(1))
    StartAntiHeliTurret();
  else if (Input::GetMouseButtonDown(2))
    StartAntiPlaneTurret();
  // Comes after the input, so a shot on this frame still uses the old missile and the old launcher
  // settings.
  UpdateGameParams();
}

void GameActions::Fire() {
  if (!AllRight || !MANPADReloaded) return;
  const WeaponsLink& w = Weapons();
  Component* sight = targetIndicator.get();
  if (!sight || !selectAndLaunchRocket || !w.sight.frontSightTarget) return;
  // Without a locked target the sight shows its no-lock sign and the method returns before the
  // count changes, so the attempt costs no missile and starts no reload.
  Ref<GameObject> target = w.sight.frontSightTarget(*sight);
  if (!target) {
    if (w.sight.showNoLock) w.sight.showNoLock(*sight);
    return;
  }

  On(selectAndLaunchRocket, w.launcher.selectAndLaunchMissileByName, MANPADMissileNameLock, target,
     lunchPointCurrent);
  MANPADMissilesCount += 1;
  // A double launcher stops here after its first shot, with the count at 1, still loaded and aimed
  // from the upper point. Its second shot makes the count 2 and falls through to the reload; a
  // single launcher falls through at once.
  if (MANPADMissilesCount == 1 && doubleMANPADMissilesLock) {
    lunchPointCurrent = lunchPointUp;
    On(rocketLoadingIndicatorsControl, w.missileIndicators.updateLoadingIndicators, false, false,
       0.0f);
    return;
  }
  lunchPointCurrent = lunchPointDown;
  // The count returns to 0 as MANPADReloaded turns false. ControlsHint recognises a shot by either
  // a nonzero count or an unloaded launcher, so the two must change together.
  MANPADMissilesCount = 0;
  startReloadingMANPADTime = Time::time();
  MANPADReloaded = false;
}

void GameActions::MissileReload() {
  if (MANPADReloaded) return;
  const WeaponsLink& w = Weapons();
  float elapsed = Time::time() - startReloadingMANPADTime;
  On(selectLauncherControl, w.launcherSelection.selectedLauncherReloadedSound, false);
  // Progress is the elapsed share of the reload time, 1.5 s of 3 s giving 0.5. The divisor must be
  // above zero, and the last call can pass slightly more than 1 because the end is tested
  // afterwards.
  On(rocketLoadingIndicatorsControl, w.missileIndicators.updateLoadingIndicators, true,
     doubleMANPADMissiles, elapsed / MANPADReloadingTimeLock);
  if (elapsed > MANPADReloadingTimeLock) {
    On(selectLauncherControl, w.launcherSelection.selectedLauncherReloadedSound, true);
    // Puts the indicator back to its loaded state after the final progress call above.
    On(rocketLoadingIndicatorsControl, w.missileIndicators.updateLoadingIndicators, false,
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
  // The clock is stamped and the system marked unloaded together, which hands it to SystemCycle
  // and refuses another start until the reload is over.
  On(s.battery, s.link.activateSystem);
  s.startReloading = Time::time();
  s.reloaded = false;
}

void GameActions::SystemCycle(System s) {
  // Systems not owned and systems ready to start have nothing to advance.
  if (!s.existLock || s.reloaded) return;
  const WeaponsLink::SystemIndicator& indicator = Weapons().systemIndicator;
  Component* battery = s.battery.get();
  // A battery that is gone, or has no working-state operation, counts as idle, so the reload
  // proceeds instead of hanging.
  if (battery && s.link.isSystemWorking && s.link.isSystemWorking(*battery)) {
    On(s.indicator, indicator.setAimingState, s.existLock);
    s.startReloading = Time::time();  // the reload counts from the end of the work
    return;
  }
  float elapsed = Time::time() - s.startReloading;
  // Measured from the last frame of work: with a 50 s reload, 25 s after the work ends gives 0.5.
  float progress = elapsed / s.reloadingTimeLock;
  On(s.indicator, indicator.setReloadingState, s.existLock, progress);
  // The same fraction goes to the battery, so its missiles return in step with the indicator.
  if (s.reloadsMissiles) On(s.battery, s.link.reloadeMissiles, progress);
  if (elapsed > s.reloadingTimeLock) {
    On(s.indicator, indicator.setNormalState, s.existLock);
    s.reloaded = true;
  }
}

void GameActions::UpdateGameParams() {
  // The store raises this flag once its values are written; until then the battle keeps running on
  // the Lock copies.
  if (!updateParams) return;
  const WeaponsLink& w = Weapons();
  // Redrawn just when the launcher kind changes. Otherwise a double launcher with one missile
  // spent would be shown as full again.
  if (doubleMANPADMissilesLock != doubleMANPADMissiles)
    On(rocketLoadingIndicatorsControl, w.missileIndicators.updateLoadingIndicators, false,
       doubleMANPADMissiles, 0.0f);
  GiveSightParams();
  // A reload under way is measured against the new time from the next frame, counted from its old
  // start: 2 s into a 4 s reload, a change to 3 s leaves 1 s.
  MANPADReloadingTimeLock = MANPADReloadingTime;
  On(selectLauncherControl, w.launcherSelection.selectLauncherByName, MANPADMissileName,
     doubleMANPADMissiles);
  On(selectLauncherControl, w.launcherSelection.selectedLauncherReloadedSound, true);
  // The Lock copies are taken after the comparison above, which would otherwise find no
  // difference.
  MANPADMissileNameLock = MANPADMissileName;
  doubleMANPADMissilesLock = doubleMANPADMissiles;
  On(targetIndicator, w.sight.paramsUpdate);

  ApplySystemParams(Hawk());
  ApplySystemParams(S300());
  ApplySystemParams(Radar());
  updateParams = false;
}

void GameActions::ApplySystemParams(System s) {
  // The button, indicator and battery are touched just when ownership or the second upgrade
  // changed, so buying something else doesn't reset a system that is working or reloading.
  if (s.existLock != s.exist || s.secondLock != s.second) {
    if (s.button) s.button->SetActive(s.exist);
    On(s.indicator, Weapons().systemIndicator.setNormalState, s.exist);
    On(s.battery, s.link.unlockLockSystem, s.exist, s.second);
    // Progress 1 shows a newly obtained or upgraded HAWK with its missiles in place.
    if (s.exist && s.reloadsMissiles) On(s.battery, s.link.reloadeMissiles, 1.0f);
  }
  // Times are passed on at every update, not just on a change of ownership, because a time upgrade
  // leaves both flags as they were. A system not owned keeps its old reload time until it is
  // bought.
  if (s.exist) {
    s.reloadingTimeLock = s.reloadingTime;
    On(s.battery, s.link.setParamsToSystem, s.aimingTime);
  }
  // Last, since the test at the top needs the previous values. From here StartSystem accepts a
  // newly bought system, and SystemCycle ignores one that was taken away.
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
