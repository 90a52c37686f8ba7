// S300SpawnDestroymissilesInCheckpoints.h -- the four upright tubes of one S-300 launcher and
// their smoke puffs. A slot flag only counts: the missile is copied when it is fired.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace cg {

class ParticleSystem;
class SelectAndLaunchRocket;

class S300SpawnDestroymissilesInCheckpoints : public Behaviour {
  CG_COMPONENT(S300SpawnDestroymissilesInCheckpoints)
 public:
  Ref<GameObject> SpawnPointOne;
  Ref<GameObject> SpawnPointTwo;
  Ref<GameObject> SpawnPointThree;
  Ref<GameObject> SpawnPointFour;
  Ref<GameObject> StartPuffOne;
  Ref<ParticleSystem> particleSystemStartPuffOne;
  Ref<GameObject> StartPuffTwo;
  Ref<ParticleSystem> particleSystemStartPuffTwo;
  Ref<GameObject> StartPuffThree;
  Ref<ParticleSystem> particleSystemStartPuffThree;
  Ref<GameObject> StartPuffFour;
  Ref<ParticleSystem> particleSystemStartPuffFour;
  bool MissileInSpawnPointOne = false;  // set: the slot still has its missile
  bool MissileInSpawnPointTwo = false;
  bool MissileInSpawnPointThree = false;
  bool MissileInSpawnPointFour = false;
  Ref<SelectAndLaunchRocket> selectAndLaunchRocket;  // on "Missiles"

  void Start() override;

  void LunchMissile(bool missileOne, bool missileTwo, bool missileTree, bool missileFour,
                    Ref<GameObject> FrontSightTarget);
  void SpawnMissiles();
  int InLauncherMisslesLeft();
  int LaunchedMissilesNum();

 private:
  void Init();
  bool initDone_ = false;
};

}  // namespace cg
