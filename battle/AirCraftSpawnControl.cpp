// AirCraftSpawnControl.cpp -- random entry on the type's entry plane, random first-leg speed.
#include "battle/AirCraftSpawnControl.h"

#include "battle/TrajectoryCreator.h"
#include "names/SceneNames.h"
#include "platform/core/Random.h"

namespace cg {

// Gives an aircraft a random entry point and a random first-leg speed. The position is rolled on
// the x/y ranges and written to the two checkpoint children, while the speed goes into the first
// entry of the trajectory creator's list. The two rolls are independent, and Update repeats only
// the position one, on request.
CG_REFLECT(AirCraftSpawnControl, CG_FIELD(checkPoint_1), CG_FIELD(checkPoint_2), CG_FIELD(MinX),
           CG_FIELD(MaxX), CG_FIELD(MinY), CG_FIELD(MaxY), CG_FIELD(Speed), CG_FIELD(SpeedDelta),
           CG_FIELD(ManualUpdateParams), CG_FIELD(trajectoryCreator), CG_OP(MoveToRandomPosition),
           CG_OP(SetDifferentSpeed))

void AirCraftSpawnControl::SetDifferentSpeed() {
  if (!trajectoryCreator) return;
  // Grows only an empty list, so the speeds of later legs stay untouched.
  if (trajectoryCreator->speeds.empty()) trajectoryCreator->speeds.resize(1);
  // With the defaults 50 and 20 the bounds passed are 30 and 71.
  trajectoryCreator->speeds[0] =
      static_cast<float>(Random::Range(Speed - SpeedDelta, Speed + SpeedDelta + 1));
}

void AirCraftSpawnControl::MoveToRandomPosition() {
  checkPoint_1 = gameObject().FindChild(names::kCH_0);
  checkPoint_2 = gameObject().FindChild(names::kCH_0_1);
  float x = Random::Range(MinX, MaxX);
  float y = Random::Range(MinY, MaxY);
  const Quaternion facing = Quaternion::Euler(0.0f, -180.0f, 0.0f);
  // Both points share one x and y but keep their own z, so the line between them runs along the z
  // axis. A missing child is skipped.
  for (GameObject* point : {checkPoint_1.get(), checkPoint_2.get()}) {
    if (!point) continue;
    float z = point->transform().position().z;
    point->transform().SetPositionAndRotation(Vector3(x, y, z), facing);
  }
}

void AirCraftSpawnControl::Update() {
  if (!ManualUpdateParams) return;
  MoveToRandomPosition();
  // Cleared after the move, so setting the flag once gives one new position, not one per frame.
  ManualUpdateParams = false;
}

}  // namespace cg
