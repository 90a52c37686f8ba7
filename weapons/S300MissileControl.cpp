// S300MissileControl.cpp -- the steps live in BatteryMissileFlight.h.
#include "weapons/S300MissileControl.h"

#include "weapons/BatteryMissileFlight.h"

namespace cg {

using S300MissileControlFlight = BatteryMissileFlight<S300MissileControl, S300FlightTraits>;
using Steps = MissileFlightSteps<S300MissileControl>;

// Hands the steps of a missile's flight to shared templates, passing this object as the state they
// work on. Waking, updating, spawning and launching go to the flight built with S300FlightTraits,
// while the explosion and engine steps depend on the missile type alone. The flight's state stays
// in this object's fields, which are also registered by name so that a launcher can set the
// target, the launch point and the launch flag.
void S300MissileControl::Awake() {
  S300MissileControlFlight::Awake(*this);
}
void S300MissileControl::Update() {
  S300MissileControlFlight::Update(*this);
}
// SelectAndSpawnMissileByName invokes this by name once lunchPoint is set;
// SelectAndLaunchMissileByName sets LaunchRocket instead.
void S300MissileControl::SpawnRocket() {
  S300MissileControlFlight::SpawnRocket(*this);
}
void S300MissileControl::ExplosionFunc(bool ExplosionFlag) {
  Steps::ExplosionFunc(*this, ExplosionFlag);
}
void S300MissileControl::SetEngineParams(bool EngineFire, bool EngineFireSmoke) {
  Steps::SetEngineParams(*this, EngineFire, EngineFireSmoke);
}
void S300MissileControl::LaunchRocketFunc() {
  S300MissileControlFlight::Launch(*this);
}

// SelectAndLaunchRocket reaches FrontSightTarget, lunchPoint, LaunchRocket and SpawnRocket through
// strings. Renaming one of them here without its string there would still compile, but the
// launcher would no longer reach it.
CG_REFLECT(S300MissileControl, CG_FIELD(AimPointOn), CG_FIELD(AimPointObj), CG_FIELD(LaunchRocket),
           CG_FIELD(rocketDamage), CG_FIELD(enemyTargetsParent), CG_FIELD(currentAirCruftsState),
           CG_FIELD(lunchPoint), CG_FIELD(isLaunched), CG_FIELD(launchTime),
           CG_FIELD(FrontSightTarget), CG_FIELD(noSightTargetTime), CG_FIELD(missilePushSpeed),
           CG_FIELD(gravity), CG_FIELD(rotationSpeed), CG_FIELD(initialSpeed),
           CG_FIELD(maximumSpeed), CG_FIELD(acceleration), CG_FIELD(timeToExplode),
           CG_FIELD(explosionDistance), CG_FIELD(targetDirection),
           CG_FIELD(distanceToReachedTargetGlobal), CG_FIELD(privDistanceToReachedTargetGlobal),
           CG_FIELD(targetReached), CG_FIELD(targetCurrentTransform),
           CG_FIELD(targetReachedTransform), CG_FIELD(isEnded), CG_FIELD(destroyRocketAfterEndTime),
           CG_FIELD(startEndTime), CG_FIELD(currentSpeed), CG_FIELD(Missile), CG_FIELD(Fire),
           CG_FIELD(Tail), CG_FIELD(Explosion), CG_FIELD(audioStartPlaybackController),
           CG_FIELD(EngineFireFlagCheck), CG_FIELD(EngineFireSmokeFlagCheck), CG_OP(SpawnRocket),
           CG_OP(ExplosionFunc), CG_OP(SetEngineParams), CG_OP(LaunchRocketFunc))

}  // namespace cg
