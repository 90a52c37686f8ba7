// AirCraftSpawnControl.h -- randomises an aircraft's entry point and first-leg speed.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace cg {

class TrajectoryCreator;

class AirCraftSpawnControl : public Behaviour {
  CG_COMPONENT(AirCraftSpawnControl)
 public:
  Ref<GameObject> checkPoint_1;  // "CH_0", found at each use
  Ref<GameObject> checkPoint_2;  // "CH_0 (1)"
  float MinX = -10.0f;           // entry plane, world units
  float MaxX = 10.0f;
  float MinY = -5.0f;
  float MaxY = 5.0f;
  int Speed = 50;  // units/s of the first leg, +- SpeedDelta
  int SpeedDelta = 20;
  bool ManualUpdateParams = false;
  Ref<TrajectoryCreator> trajectoryCreator;

  void MoveToRandomPosition();
  void SetDifferentSpeed();

  void Update() override;
};

}  // namespace cg
