// IglaControl.cpp -- the Igla's flight; the shared steps live in ShoulderMissileFlight.h.
#include "weapons/IglaControl.h"

#include "weapons/ShoulderMissileFlight.h"

namespace cg {

using IglaControlFlight = ShoulderMissileFlight<IglaControl, IglaFlightTraits>;

// Binds the Igla component to the shoulder-missile flight template, with IglaFlightTraits
// supplying what is particular to this missile. The callbacks and most operations pass the
// component itself, so the template works on its public fields. The two cone tests are answered
// here through MissileMath, and the intercept time is computed from its arguments alone. Both cone
// tests start at the missile's position and differ only in the axis they look along.
void IglaControl::Awake() {
  IglaControlFlight::Awake(*this);
}
void IglaControl::Update() {
  IglaControlFlight::Update(*this);
}
void IglaControl::ExplosionFunc(bool ExplosionFlag) {
  IglaControlFlight::ExplosionFunc(*this, ExplosionFlag);
}
void IglaControl::SetEngineParams(bool EngineFire, bool EngineFireSmoke) {
  IglaControlFlight::SetEngineParams(*this, EngineFire, EngineFireSmoke);
}
void IglaControl::LaunchRocketFunc() {
  IglaControlFlight::Launch(*this);
}
// A stop made through this method is reported with the Lifetime outcome, whatever the success flag
// says; a stop for another reason has to reach the template's StopMissile with its own outcome.
void IglaControl::StopMissile(bool success) {
  IglaControlFlight::StopMissile(*this, success, MissileStats::Outcome::Lifetime);
}
// The target comes back as the result and its trajectory through the pointer argument. The result
// is a plain pointer, so a caller that needs the target on later frames should hold it in a Ref,
// as FrontSightTarget does.
GameObject* IglaControl::FindBestTargetInFieldOfView(TrajectoryCreator** trajectory) {
  return IglaControlFlight::FindBestTarget(*this, trajectory);
}
// The cone's axis is the nose, so the answer changes as the missile turns, even for a target that
// stands still.
bool IglaControl::IsTargetInFieldOfView(Vector3 target, float fieldOfViewAngleLock) const {
  return MissileMath::IsInCone(transform().position(), transform().forward(), target,
                               fieldOfViewAngleLock);
}
// The axis is the stored targetDirection, not the nose, so the cone can look to the side of the
// flight path. That vector is zero until a direction has been stored, and a zero vector gives the
// cone no axis.
bool IglaControl::IsTargetInFieldOfView_Detector(Vector3 target, float fieldOfViewAngleLock) const {
  return MissileMath::IsInCone(transform().position(), targetDirection, target,
                               fieldOfViewAngleLock);
}
// Static, so it can be asked without a missile in flight: speed, speed limit and acceleration all
// come from the caller, and the component's own fields are not consulted.
double IglaControl::CalculateTimeToIntercept(Vector3 targetInitial, Vector3 missileInitial,
                                             Vector3 targetVelocity, double missileVelocity,
                                             double maximumVelocity, double missileAcceleration) {
  return IglaControlFlight::TimeToIntercept(targetInitial, missileInitial, targetVelocity,
                                            missileVelocity, maximumVelocity, missileAcceleration);
}

CG_REFLECT(IglaControl, CG_FIELD(AimPointOn), CG_FIELD(AimPointObj), CG_FIELD(LaunchRocket),
           CG_FIELD(rocketDamage), CG_FIELD(enemyTargetsParent), CG_FIELD(currentAirCruftsState),
           CG_FIELD(lunchPoint), CG_FIELD(isLaunched), CG_FIELD(launchTime),
           CG_FIELD(FrontSightTarget), CG_FIELD(FrontSightTrajectoryCreator),
           CG_FIELD(noSightTargetTime), CG_FIELD(frontSightTargetTime),
           CG_FIELD(frontSightTargetTimePLUSnoSightTargetTime), CG_FIELD(missilePushSpeed),
           CG_FIELD(gravity), CG_FIELD(rotationSpeed), CG_FIELD(rotationSpeedMin),
           CG_FIELD(rotationSpeedMax), CG_FIELD(initialSpeed), CG_FIELD(maximumSpeed),
           CG_FIELD(acceleration), CG_FIELD(timeToExplode), CG_FIELD(explosionDistance),
           CG_FIELD(detectorFieldOfViewAngle), CG_FIELD(detectorFieldOfViewAngleInreaceStepInSec),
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
