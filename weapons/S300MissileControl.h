// S300MissileControl.h -- flight of one S-300 missile: vertical push out of its tube, then
// lead pursuit of the battery's target at a fixed turn rate, proximity fuse.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace cg {

class AudioStartPlaybackController;
class CurrentAirCruftsState;

class S300MissileControl : public Behaviour {
  CG_COMPONENT(S300MissileControl)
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
  float noSightTargetTime = 0.6f;    // s of vertical push before guidance
  float missilePushSpeed = 50.0f;
  float gravity = 59.8f;
  float rotationSpeed = 25.0f;             // degrees/s, fixed
  Vector3 initialSpeed = Vector3::zero();  // push velocity in own axes, kept after the push
  float maximumSpeed = 2100.0f;
  float acceleration = 80.0f;
  float timeToExplode = 24.0f;  // lifetime and cap of the lead time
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
