// HAWKSpawnDestroymissilesInCheckpoints.h -- the three rails (left, centre, right) of one HAWK
// launcher and the missiles on them.
//
// A rail's flag is set exactly while a missile named HAWKMissile_0 (left), _1 (centre) or _2
// (right) sits under "RocketHandler"; the missiles are copies of the "HAWKMissile" template.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace cg {

class SelectAndLaunchRocket;

class HAWKSpawnDestroymissilesInCheckpoints : public Behaviour {
  CG_COMPONENT(HAWKSpawnDestroymissilesInCheckpoints)
 public:
  Ref<GameObject> MissileHandler;  // "RocketHandler" at the end of the head's path
  Ref<GameObject> SpawnPointLeft;
  Ref<GameObject> SpawnPointCenter;
  Ref<GameObject> SpawnPointRight;
  bool MissileInSpawnPointLeft = false;
  bool MissileInSpawnPointCenter = false;
  bool MissileInSpawnPointRight = false;
  Ref<SelectAndLaunchRocket> selectAndLaunchRocket;  // on "Missiles"

  void SpawnDestroyMissiles(bool leftMissile, bool centerMissile, bool rightMissile);
  void LunchMissile(bool leftMissile, bool centerMissile, bool rightMissile,
                    Ref<GameObject> FrontSightTarget);
  int InLauncherMisslesLeft();
  int LaunchedMissilesNum();

 private:
  void Init();
  void SetSlot(int id, bool wanted, bool& flag, const Ref<GameObject>& spawnPoint);
};

}  // namespace cg
