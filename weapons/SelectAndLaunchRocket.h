// SelectAndLaunchRocket.h -- puts missiles into the world: shoulder shots and battery rails.
//
// Missiles are addressed by member names only ("FrontSightTarget", "lunchPoint", "LaunchRocket",
// "SpawnRocket"), so any missile class with those members can be fired this way.
#pragma once

#include <string>

#include "battle/WeaponPorts.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace cg {

class SelectAndLaunchRocket : public Behaviour, public MissileLauncher {
  CG_COMPONENT(SelectAndLaunchRocket)
 public:
  // The missile contract: what this sets and schedules by name on a missile's first behaviour,
  // so that any missile type with these members can be fired.
  static constexpr const char* kFrontSightTarget = "FrontSightTarget";
  static constexpr const char* kLunchPoint = "lunchPoint";
  static constexpr const char* kLaunchRocket = "LaunchRocket";
  static constexpr const char* kSpawnRocket = "SpawnRocket";

  Ref<GameObject> inProgressObject;  // child "InProgress", found on first use

  void SelectAndLaunchMissileByName(std::string objectName, Ref<GameObject> FrontSightTarget,
                                    Ref<GameObject> lunchPoint) override;
  void SelectAndLaunchMissileByNameFromExtraPlace(Ref<GameObject> missileHandler,
                                                  std::string objectName, int ID,
                                                  Ref<GameObject> FrontSightTarget);
  void SelectAndSpawnMissileByName(std::string objectName, int ID, Ref<GameObject> MissileParent,
                                   Ref<GameObject> lunchPoint);
  void SelectAndDestroyMissileByName(std::string objectName, int ID, Ref<GameObject> MissileParent);

 private:
  GameObject* InProgress();
};

}  // namespace cg
