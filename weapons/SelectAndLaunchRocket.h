// SelectAndLaunchRocket.h -- puts missiles into the world: shoulder shots and battery rails.
//
// Missiles are addressed by member names only ("FrontSightTarget", "lunchPoint", "LaunchRocket",
// "SpawnRocket"), so any missile class with those members can be fired this way.
#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace cg {

class SelectAndLaunchRocket : public Behaviour {
  CG_COMPONENT(SelectAndLaunchRocket)
 public:
  Ref<GameObject> inProgressObject;  // child "InProgress", found on first use

  void SelectAndLaunchMissileByName(std::string objectName, Ref<GameObject> FrontSightTarget,
                                    Ref<GameObject> lunchPoint);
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
