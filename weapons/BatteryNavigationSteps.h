// BatteryNavigationSteps.h -- the steps both batteries' navigation behaviours take alike: each
// battery is its own class (the scene and the store find them by type), and these templates
// run on either.
#pragma once

#include "weapons/BatteryTargetSnapshot.h"

namespace cg::battery_navigation {

// A fresh, sorted copy of the target list; the battery works on it from the next step.
template <class Nav>
void RetakeTargets(Nav& nav) {
  nav.currentTarget.reset();
  nav.currentTargetTrajectoryCreator.reset();
  BatteryTargetSnapshot::Take(nav.currentAirCruftsState.get(), &nav.targetArray,
                              &nav.trajectoryCreator);
  nav.startWork = false;
  nav.isWorking = true;
}

// One working step: choose a target when there is none, follow it, launch through the
// behaviour's CreatingTargetPosition. True while the battery goes on working; false once it
// has stopped (nothing to shoot, or every launcher is out), its launch timer stopped.
template <class Nav, class Launchers>
bool WorkStep(Nav& nav, Launchers* launchers) {
  if (!nav.currentTarget) {
    if (BatteryTargetSnapshot::ChooseAndCount(nav.targetArray, nav.trajectoryCreator,
                                              nav.targetNames, nav.transform().position(),
                                              nav.minDistance, nav.maxDistance, &nav.currentTarget,
                                              &nav.currentTargetTrajectoryCreator))
      nav.curMissileLunched = false;
    else
      nav.isWorking = false;
  }

  if (nav.isWorking) {
    auto* path = nav.currentTargetTrajectoryCreator.get();
    if (path && path->hitedFlag) {
      nav.UpdateEnemyList();
      return true;
    }
    if (nav.currentTarget) nav.CreatingTargetPosition(nav.currentTarget);
    if (nav.isWorking && (!launchers || launchers->LaunchedMissilesNum() < nav.maxMissileNum))
      return true;
  }

  nav.isWorking = false;
  nav.afterMissileLunchWaiter.StopTimer();
  return false;
}

}  // namespace cg::battery_navigation
