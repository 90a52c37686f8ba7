// SpeedAndAccelerationCalculator.h -- smoothed velocity and acceleration of one object from a ring
// of recent frames.
#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace cg {

// Holds the sampling state and the latest averages for one selected object. SelectTarget must come
// first, Update then refreshes the averages, and the getters only return what was stored last.
// While the game is paused the results keep their values instead of falling to zero.
class SpeedAndAccelerationCalculator : public Behaviour {
  CG_COMPONENT(SpeedAndAccelerationCalculator)
 public:
  float currentAvgSpeedMagnitude = 0.0f;
  float currentAvgAccelerationMagnitude = 0.0f;
  Ref<GameObject> targetObjectTransform;
  Vector3 previousPosition = Vector3::zero();
  float previousTime = 0.0f;  // s of game time
  Vector3 previousVelocity = Vector3::zero();
  Vector3 currentVelocity = Vector3::zero();
  Vector3 currentAcceleration = Vector3::zero();
  // Both rings have the same length and share sampleIndex, so equal positions come from the same
  // frame.
  std::vector<Vector3> velocitySamples;
  std::vector<Vector3> accelerationSamples;
  int sampleCount = 10;
  // The entry the next sample overwrites, kept below sampleCount.
  int sampleIndex = 0;
  // A velocity vector despite its name. SelectTarget does not reset it, so it changes only with
  // the next sample.
  Vector3 averageSpeed = Vector3::zero();
  Vector3 averageAcceleration = Vector3::zero();

  void SelectTarget(Ref<GameObject> target, int numberOfUpdates);
  Vector3 GetSpeed() const { return averageSpeed; }
  Vector3 GetAcceleration() const { return averageAcceleration; }

  void Update() override;
};

}  // namespace cg
