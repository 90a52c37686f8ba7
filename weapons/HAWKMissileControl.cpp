// HAWKMissileControl.cpp -- the steps live in BatteryMissileFlight.h.
#include "weapons/HAWKMissileControl.h"

#include "weapons/BatteryMissileFlight.h"

namespace cg {

using HAWKMissileControlFlight = BatteryMissileFlight<HAWKMissileControl, HAWKFlightTraits>;
using Steps = MissileFlightSteps<HAWKMissileControl>;

// Hands the missile's callbacks and operations to static templates that work on this component's
// own public fields, so the flight state stays in the component. Awake, Update, spawning and
// launching go to the battery flight, while the effects go straight to the shared steps. Control
// also comes back: the shared steps call SetEngineParams, ExplosionFunc and LaunchRocketFunc on
// the component, so those three must keep their names and parameters.
void HAWKMissileControl::Awake() {
  HAWKMissileControlFlight::Awake(*this);
}
void HAWKMissileControl::Update() {
  HAWKMissileControlFlight::Update(*this);
}
void HAWKMissileControl::SpawnRocket() {
  HAWKMissileControlFlight::SpawnRocket(*this);
}
// The flame goes out and the smoke stays on; the flag decides only whether the burst is shown, and
// the body is hidden either way.
void HAWKMissileControl::ExplosionFunc(bool ExplosionFlag) {
  Steps::ExplosionFunc(*this, ExplosionFlag);
}
// An effect is switched only when its wanted state differs from the remembered flag. Both flags
// begin as true, so a first call with false, false really turns the effects off.
void HAWKMissileControl::SetEngineParams(bool EngineFire, bool EngineFireSmoke) {
  Steps::SetEngineParams(*this, EngineFire, EngineFireSmoke);
}
void HAWKMissileControl::LaunchRocketFunc() {
  HAWKMissileControlFlight::Launch(*this);
}

CG_REFLECT(HAWKMissileControl, CG_FIELD(AimPointOn), CG_FIELD(AimPointObj), CG_FIELD(LaunchRocket),
           CG_FIELD(rocketDamage), CG_FIELD(enemyTargetsParent), CG_FIELD(currentAirCruftsState),
           CG_FIELD(lunchPoint), CG_FIELD(isLaunched), CG_FIELD(launchTime),
           CG_FIELD(FrontSightTarget), CG_FIELD(noSightTargetTime), CG_FIELD(rotationSpeed),
           CG_FIELD(initialSpeed), CG_FIELD(maximumSpeed), CG_FIELD(acceleration),
           CG_FIELD(timeToExplode), CG_FIELD(explosionDistance), CG_FIELD(targetDirection),
           CG_FIELD(distanceToReachedTargetGlobal), CG_FIELD(privDistanceToReachedTargetGlobal),
           CG_FIELD(targetReached), CG_FIELD(targetCurrentTransform),
           CG_FIELD(targetReachedTransform), CG_FIELD(isEnded), CG_FIELD(destroyRocketAfterEndTime),
           CG_FIELD(startEndTime), CG_FIELD(currentSpeed), CG_FIELD(Missile), CG_FIELD(Fire),
           CG_FIELD(Tail), CG_FIELD(Explosion), CG_FIELD(audioStartPlaybackController),
           CG_FIELD(EngineFireFlagCheck), CG_FIELD(EngineFireSmokeFlagCheck), CG_OP(SpawnRocket),
           CG_OP(ExplosionFunc), CG_OP(SetEngineParams), CG_OP(LaunchRocketFunc))

}  // namespace cg
