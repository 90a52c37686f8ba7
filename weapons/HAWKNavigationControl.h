// HAWKNavigationControl.h -- one HAWK launcher's firing cycle: snapshot of the targets, choice
// of a helicopter in range, lead, aim, three launches at three different targets, end of work.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/MyTimerControl.h"

namespace cg {

class AudioStartPlaybackController;
class CurrentAirCruftsState;
class HAWKHorVertRotControl;
class HAWKSpawnDestroymissilesInCheckpoints;
class TrajectoryCreator;

class HAWKNavigationControl : public Behaviour {
  CG_COMPONENT(HAWKNavigationControl)
 public:
  bool startWork = false;
  float minDistance = 400.0f;   // units
  float maxDistance = 4000.0f;  // units
  float rotationSpeed = 30.0f;  // degrees/s; 180 / aiming time
  float aimFindedAngle = 1.0f;  // degrees of aiming error at which a missile leaves
  int maxMissileNum = 3;
  Ref<GameObject> enemyTargetsParent;  // "EnemyTargets/InProgress"
  Ref<CurrentAirCruftsState> currentAirCruftsState;
  std::vector<std::string> targetNames;  // the target objects this battery attacks
  float maximumSpeed = 900.0f;           // of the missile, for the lead
  float acceleration = 40.0f;
  std::vector<Ref<GameObject>> targetArray;
  std::vector<Ref<TrajectoryCreator>> trajectoryCreator;
  Ref<GameObject> currentTarget;
  Ref<TrajectoryCreator> currentTargetTrajectoryCreator;
  Ref<AudioStartPlaybackController> audioStartPlaybackController;  // "RotationSound"
  bool curMissileLunched = false;
  bool isWorking = false;
  MyTimerControl firstMissileLunchWaiter;  // 100 ms before the first aim
  MyTimerControl afterMissileLunchWaiter;  // 250 ms after each launch
  Ref<HAWKSpawnDestroymissilesInCheckpoints> spawnDestroymissilesInCheckpoints;
  Ref<HAWKHorVertRotControl> hAWKHorVertRotControl;
  Vector3 intersectionPointLast = Vector3::zero();

  void Start() override;
  void Update() override;

  void InitWorkSiquancy();
  void UpdateEnemyList();
  void CreatingTargetPosition(Ref<GameObject> targetObject);

 private:
  void Init();
};

}  // namespace cg
