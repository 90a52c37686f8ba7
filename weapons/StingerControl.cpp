// StingerControl.cpp -- the Stinger's flight; the shared steps live in ShoulderMissileFlight.h.
#include "weapons/StingerControl.h"

#include "weapons/ShoulderMissileFlight.h"

namespace cg {

using StingerControlFlight = ShoulderMissileFlight<StingerControl, StingerFlightTraits>;

// Adds the two sight phases into one end time. With noSightTargetTime 1 and frontSightTargetTime
// 2, the missile flies untargeted until 1, follows the sight's target until 3, and its own
// seeker's choice after that.
void StingerControl::Awake() {
  StingerControlFlight::Awake(*this);
}
// Picks the target before the failure test and steers after it, so a missile that has just failed
// neither moves nor reaches the fuse in that frame.
void StingerControl::Update() {
  StingerControlFlight::Update(*this);
}
void StingerControl::ExplosionFunc(bool ExplosionFlag) {
  StingerControlFlight::ExplosionFunc(*this, ExplosionFlag);
}
void StingerControl::SetEngineParams(bool EngineFire, bool EngineFireSmoke) {
  StingerControlFlight::SetEngineParams(*this, EngineFire, EngineFireSmoke);
}
// Adds one to the sight target's aimingMissileNum, which StopMissile takes off again. The two
// calls must stay paired, because the target frames read that count.
void StingerControl::LaunchRocketFunc() {
  StingerControlFlight::Launch(*this);
}
// Lifetime is the outcome counted for a stop without success; on success the flight counts a Hit
// instead and damages the reached target.
void StingerControl::StopMissile(bool success) {
  StingerControlFlight::StopMissile(*this, success, MissileStats::Outcome::Lifetime);
}
// The flight's target choice calls back into this method. Besides searching, it widens the
// seeker's cone by one time step when nothing is found and narrows it when something is, so an
// extra call in a frame makes the cone change faster.
GameObject* StingerControl::FindBestTargetInFieldOfView(TrajectoryCreator** trajectory) {
  return StingerControlFlight::FindBestTarget(*this, trajectory);
}
// Measures from the missile's nose direction; the detector variant below measures from
// targetDirection, which can point elsewhere.
bool StingerControl::IsTargetInFieldOfView(Vector3 target, float fieldOfViewAngleLock) const {
  return MissileMath::IsInCone(transform().position(), transform().forward(), target,
                               fieldOfViewAngleLock);
}
bool StingerControl::IsTargetInFieldOfView_Detector(Vector3 target,
                                                    float fieldOfViewAngleLock) const {
  return MissileMath::IsInCone(transform().position(), targetDirection, target,
                               fieldOfViewAngleLock);
}
// Uses the constant acceleration model from StingerFlightTraits.
double StingerControl::CalculateTimeToIntercept(Vector3 targetInitial, Vector3 missileInitial,
                                                Vector3 targetVelocity, double missileVelocity,
                                                double maximumVelocity,
                                                double missileAcceleration) {
  return StingerControlFlight::TimeToIntercept(targetInitial, missileInitial, targetVelocity,
                                               missileVelocity, maximumVelocity,
                                               missileAcceleration);
}

CG_REFLECT(StingerControl, CG_FIELD(AimPointOn), CG_FIELD(AimPointObj), CG_FIELD(LaunchRocket),
           CG_FIELD(rocketDamage), CG_FIELD(enemyTargetsParent), CG_FIELD(currentAirCruftsState),
           CG_FIELD(lunchPoint), CG_FIELD(isLaunched), CG_FIELD(launchTime),
           CG_FIELD(FrontSightTarget), CG_FIELD(FrontSightTrajectoryCreator),
           CG_FIELD(noSightTargetTime), CG_FIELD(frontSightTargetTime),
           CG_FIELD(frontSightTargetTimePLUSnoSightTargetTime), CG_FIELD(rotationSpeed),
           CG_FIELD(rotationSpeedMin), CG_FIELD(rotationSpeedMax), CG_FIELD(initialSpeed),
           CG_FIELD(maximumSpeed), CG_FIELD(acceleration), CG_FIELD(timeToExplode),
           CG_FIELD(explosionDistance), CG_FIELD(detectorFieldOfViewAngle),
           CG_FIELD(detectorFieldOfViewAngleInreaceStepInSec),
           CG_FIELD(detectorFieldOfViewAngleMin), CG_FIELD(detectorFieldOfViewAngleMax),
           CG_FIELD(rocketFieldOfViewAngle), CG_FIELD(targetDirection),
           CG_FIELD(distanceToReachedTargetGlobal), CG_FIELD(privDistanceToReachedTargetGlobal),
           CG_FIELD(targetReached), CG_FIELD(targetCurrentTransform),
           CG_FIELD(targetReachedTransform), CG_FIELD(isEnded), CG_FIELD(destroyRocketAfterEndTime),
           CG_FIELD(startEndTime), CG_FIELD(currentSpeed), CG_FIELD(Missile), CG_FIELD(Fire),
           CG_FIELD(Tail), CG_FIELD(Explosion), CG_FIELD(audioStartPlaybackController),
           CG_FIELD(EngineFireFlagCheck), CG_FIELD(EngineFireSmokeFlagCheck), CG_OP(ExplosionFunc),
           CG_OP(SetEngineParams), CG_OP(LaunchRocketFunc), CG_OP(StopMissile))

}  // namespace cg
