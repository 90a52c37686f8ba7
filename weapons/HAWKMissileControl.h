// HAWKMissileControl.h -- flight of one HAWK missile: motor from the rail, lead pursuit of the
// battery's target at a fixed turn rate, proximity fuse.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace cg {

class AudioStartPlaybackController;
class CurrentAirCruftsState;

class HAWKMissileControl : public Behaviour {
  CG_COMPONENT(HAWKMissileControl)
 public:
  bool AimPointOn = false;
  Ref<GameObject> AimPointObj;
  bool LaunchRocket = false;
  float rocketDamage = 100.0f;
  Ref<GameObject> enemyTargetsParent;  // "EnemyTargets/InProgress", which carries the target list
  Ref<CurrentAirCruftsState> currentAirCruftsState;
  Ref<GameObject> lunchPoint;  // the rail's or slot's spawn point
  bool isLaunched = false;
  float launchTime = 0.0f;
  Ref<GameObject> FrontSightTarget;  // chosen and counted by the battery
  float noSightTargetTime = 1.0f;    // s after launch before guidance
  float rotationSpeed = 15.0f;       // degrees/s, fixed
  float initialSpeed = 0.0f;         // units/s at launch
  float maximumSpeed = 900.0f;
  float acceleration = 40.0f;
  float timeToExplode = 18.0f;  // lifetime and cap of the lead time
  float explosionDistance = 35.0f;
  Vector3 targetDirection = Vector3::zero();  // zero or unit
  float distanceToReachedTargetGlobal = 0.0f;
  float privDistanceToReachedTargetGlobal = 0.0f;
  bool targetReached = false;
  Ref<GameObject> targetCurrentTransform;
  Ref<GameObject> targetReachedTransform;
  bool isEnded = false;
  float destroyRocketAfterEndTime = 6.0f;
  float startEndTime = 0.0f;
  float currentSpeed = 0.0f;
  Ref<GameObject> Missile;
  Ref<GameObject> Fire;
  Ref<GameObject> Tail;
  Ref<GameObject> Explosion;
  Ref<AudioStartPlaybackController> audioStartPlaybackController;
  bool EngineFireFlagCheck = true;
  bool EngineFireSmokeFlagCheck = true;

  void Awake() override;
  void Update() override;

  void SpawnRocket();
  void ExplosionFunc(bool ExplosionFlag);
  void SetEngineParams(bool EngineFire, bool EngineFireSmoke);
  void LaunchRocketFunc();
};

}  // namespace cg
