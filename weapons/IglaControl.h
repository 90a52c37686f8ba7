// IglaControl.h -- flight of one Igla missile: ejection, motor, lead pursuit, seeker, proximity
// fuse.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace cg {

class AudioStartPlaybackController;
class CurrentAirCruftsState;
class TrajectoryCreator;

class IglaControl : public Behaviour {
  CG_COMPONENT(IglaControl)
 public:
  bool AimPointOn = false;
  Ref<GameObject> AimPointObj;
  bool LaunchRocket = false;
  float rocketDamage = 100.0f;
  Ref<GameObject> enemyTargetsParent;  // "EnemyTargets/InProgress", which carries the target list
  Ref<CurrentAirCruftsState> currentAirCruftsState;
  Ref<GameObject> lunchPoint;
  bool isLaunched = false;
  float launchTime = 0.0f;
  Ref<GameObject> FrontSightTarget;
  Ref<TrajectoryCreator> FrontSightTrajectoryCreator;
  float noSightTargetTime = 0.3f;  // s after launch before any guidance
  float frontSightTargetTime = 1.0f;
  float frontSightTargetTimePLUSnoSightTargetTime = 0.0f;
  float missilePushSpeed = 20.0f;  // units/s along the axis while ejected
  float gravity = 39.8f;           // units/s^2 of sink growth while ejected
  float rotationSpeed = 20.0f;     // degrees/s, recomputed on every guided frame
  float rotationSpeedMin = 10.0f;
  float rotationSpeedMax = 40.0f;
  Vector3 initialSpeed =
      Vector3::zero();  // own axes; the last ejection value is kept for the flight
  float maximumSpeed = 650.0f;
  float acceleration = 178.0f;
  float timeToExplode = 12.0f;  // lifetime and cap of the lead time
  float explosionDistance = 35.0f;
  float detectorFieldOfViewAngle = 4.0f;  // full angle, degrees
  float detectorFieldOfViewAngleInreaceStepInSec = 24.0f;
  float detectorFieldOfViewAngleMin = 2.0f;
  float detectorFieldOfViewAngleMax = 12.0f;
  float rocketFieldOfViewAngle = 180.0f;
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

  void ExplosionFunc(bool ExplosionFlag);
  void SetEngineParams(bool EngineFire, bool EngineFireSmoke);
  void LaunchRocketFunc();
  void StopMissile(bool success);
  // The seeker's pick among the listed targets; empty when none qualifies.
  GameObject* FindBestTargetInFieldOfView(TrajectoryCreator** trajectory);
  bool IsTargetInFieldOfView(Vector3 target, float fieldOfViewAngleLock) const;
  bool IsTargetInFieldOfView_Detector(Vector3 target, float fieldOfViewAngleLock) const;
  static double CalculateTimeToIntercept(Vector3 targetInitial, Vector3 missileInitial,
                                         Vector3 targetVelocity, double missileVelocity,
                                         double maximumVelocity, double missileAcceleration);
};

}  // namespace cg
