// GameActions.h -- the battle's weapon state: shoulder missile fire and reload, the three upgrade
// systems' work and reload cycles, and store changes applied at one frame.
//
// The weapons, batteries and indicators live in weapons/, above the battle; they are found by
// the ports they implement (battle/WeaponPorts.h), so a battle without a battery leaves that
// system passive, logged once.
#pragma once

#include <string>

#include "battle/WeaponPorts.h"
#include "names/SceneNames.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace cg {

class GameActions : public Behaviour {
  CG_COMPONENT(GameActions)
 public:
  Ref<GameObject> LoadingIndicatorGO;
  Ref<MissileReloadIndicator> rocketLoadingIndicatorsControl;  // RocketReloadingIndicatorsControl
  Ref<GameObject> MissileLaunchersGO;
  Ref<LauncherSelection> selectLauncherControl;  // SelectLauncherControl
  Ref<GameObject> lunchPointUp;                  // second missile of a double launcher
  Ref<GameObject> lunchPointDown;                // first (or only) missile
  Ref<GameObject> lunchPointCurrent;
  std::string MANPADMissileName = names::kStinger;
  std::string MANPADMissileNameLock = names::kIgla;
  float MANPADAimingTime = 1.0f;     // s
  float MANPADReloadingTime = 3.0f;  // s
  float MANPADReloadingTimeLock = 0.0f;
  float startReloadingMANPADTime = 0.0f;
  bool MANPADReloaded = true;
  float maxMANPADTargetingDistance = 1500.0f;
  bool doubleMANPADMissiles = false;
  bool doubleMANPADMissilesLock = false;
  int MANPADMissilesCount = 0;  // shots since the last reload
  Ref<GameObject> TurretsSystemGO;
  Ref<GameObject> AntiHeliBUTGO;
  Ref<GameObject> AntiHeliIndicatorGO;
  Ref<SystemIndicator> antiHeliIndicatorsControl;  // AntiAirIndicatorsControl
  Ref<DefenceSystem> hAWKAllSystemsControl;
  bool antiHeliTurretExist = false;
  bool antiHeliTurretExistLock = false;
  bool antiHeliTwoTurrets = false;
  bool antiHeliTwoTurretsLock = false;
  float antiHeliAimingTime = 15.0f;
  float antiHeliReloadingTime = 20.0f;
  float antiHeliReloadingTimeLock = 0.0f;
  float startAntiHeliReloadingTime = 0.0f;
  bool antiHeliReloaded = true;
  Ref<GameObject> AntiPlaneBUTGO;
  Ref<GameObject> AntiPlaneIndicatorGO;
  Ref<SystemIndicator> antiPlaneIndicatorsControl;
  Ref<DefenceSystem> s300AllSystemsControl;
  bool antiPlaneTurretExist = false;
  bool antiPlaneTurretExistLock = false;
  bool antiPlaneTwoTurrets = false;
  bool antiPlaneTwoTurretsLock = false;
  float antiPlaneAimingTime = 10.0f;
  float antiPlaneReloadingTime = 50.0f;
  float antiPlaneReloadingTimeLock = 0.0f;
  float startAntiPlaneReloadingTime = 0.0f;
  bool antiPlaneReloaded = true;
  Ref<GameObject> radarBUTGO;
  Ref<GameObject> radarIndicatorGO;
  Ref<SystemIndicator> radarIndicatorsControl;
  Ref<DefenceSystem> radarAllSystemsControl;
  bool radarExist = false;
  bool radarExistLock = false;
  bool canTrackMissiles = false;
  bool canTrackMissilesLock = false;
  float radarUpTime = 10.0f;
  float radarReloadingTime = 50.0f;
  float radarReloadingTimeLock = 0.0f;
  float radarStartReloadingTime = 0.0f;
  bool radarReloaded = true;
  bool updateParams = false;
  bool AllRight = false;
  Ref<GameObject> mainCameraTransform;
  Ref<Sight> targetIndicator;                  // TargetIndicator on "Player/Main Camera"
  Ref<MissileLauncher> selectAndLaunchRocket;  // SelectAndLaunchRocket on "Missiles"

  void Start() override;
  void Update() override;

  void Fire();
  void StartAntiHeliTurret();
  void StartAntiPlaneTurret();
  void StartRadar();
  void UpdateGameParams();

 private:
  struct System;
  System Hawk();
  System S300();
  System Radar();
  void SetUpSystem(System s);
  void StartSystem(System s);
  void SystemCycle(System s);
  void ApplySystemParams(System s);
  void MissileReload();
  void GiveSightParams();

  Ref<MissileRestock> hawkRestock_;  // the HAWK battery, showing its missiles come back
};

}  // namespace cg
