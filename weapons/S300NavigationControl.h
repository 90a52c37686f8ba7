// S300NavigationControl.h -- one S-300 launcher's firing cycle: four slots refilled at the
// start, a launch at a newly chosen aeroplane, then the aiming time before the next.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/MyTimerControl.h"

namespace cg {

class CurrentAirCruftsState;
class S300SpawnDestroymissilesInCheckpoints;
class TrajectoryCreator;

class S300NavigationControl : public Behaviour {
  CG_COMPONENT(S300NavigationControl)
 public:
  bool startWork = false;
  float minDistance = 1000.0f;     // units
  float maxDistance = 10000.0f;    // units
  std::int64_t aimingTime = 3000;  // ms after a launch, before the 250 ms extra
  int maxMissileNum = 4;
  Ref<GameObject> enemyTargetsParent;  // "EnemyTargets/InProgress"
  Ref<CurrentAirCruftsState> currentAirCruftsState;
  std::vector<std::string> targetNames;  // the target objects this battery attacks
  std::vector<Ref<GameObject>> targetArray;
  std::vector<Ref<TrajectoryCreator>> trajectoryCreator;
  Ref<GameObject> currentTarget;
  Ref<TrajectoryCreator> currentTargetTrajectoryCreator;
  bool curMissileLunched = false;
  bool isWorking = false;
  MyTimerControl firstMissileLunchWaiter;  // 100 ms before the first launch
  MyTimerControl afterMissileLunchWaiter;  // aimingTime + 250 ms after each launch
  Ref<S300SpawnDestroymissilesInCheckpoints> s300SpawnDestroymissilesInCheckpoints;

  void Start() override;
  void Update() override;

  void InitWorkSiquancy();
  void UpdateEnemyList();
  void CreatingTargetPosition(Ref<GameObject> targetObject);

 private:
  void Init();
};

}  // namespace cg
