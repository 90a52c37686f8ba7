// SpeedAndAccelerationCalculator.cpp -- finite differences averaged over the last sampleCount
// frames.
#include "battle/SpeedAndAccelerationCalculator.h"

#include <algorithm>

#include "platform/core/World.h"

namespace cg {

// Measures how one object moves by differencing its position, then its velocity, between frames.
// SelectTarget seeds the starting position and time and empties the history. Each Update that sees
// time advance writes one velocity and one acceleration into two rings sharing an index, then
// averages both rings into the published results.
CG_REFLECT(SpeedAndAccelerationCalculator, CG_FIELD(currentAvgSpeedMagnitude),
           CG_FIELD(currentAvgAccelerationMagnitude), CG_FIELD(targetObjectTransform),
           CG_FIELD(previousPosition), CG_FIELD(previousTime), CG_FIELD(previousVelocity),
           CG_FIELD(currentVelocity), CG_FIELD(currentAcceleration), CG_FIELD(velocitySamples),
           CG_FIELD(accelerationSamples), CG_FIELD(sampleCount), CG_FIELD(sampleIndex),
           CG_FIELD(averageSpeed), CG_FIELD(averageAcceleration), CG_OP(SelectTarget),
           CG_OP(GetSpeed), CG_OP(GetAcceleration))

void SpeedAndAccelerationCalculator::SelectTarget(Ref<GameObject> target, int numberOfUpdates) {
  // An empty target leaves the current selection and its history untouched.
  if (!target) return;
  previousPosition = target->transform().position();
  previousTime = Time::time();
  // The lower bound of 1 keeps the modulo and the averaging divisions in Update away from zero.
  sampleCount = std::clamp(numberOfUpdates, 1, 100);
  previousVelocity = Vector3::zero();
  // The averages divide by the full sampleCount from the first frame, so zero entries count until
  // they are overwritten: with 10 samples and a steady speed of 100, the average reads 10 after
  // one frame and 100 after ten.
  velocitySamples.assign(static_cast<std::size_t>(sampleCount), Vector3::zero());
  accelerationSamples.assign(static_cast<std::size_t>(sampleCount), Vector3::zero());
  sampleIndex = 0;
  targetObjectTransform = target;
}

void SpeedAndAccelerationCalculator::Update() {
  if (Time::timeScale() == 0.0f || !targetObjectTransform) return;
  // Selected earlier in this same frame (or a zero-length frame): no time has passed, and a
  // difference over 0 s would poison the ring with NaN.
  float dt = Time::time() - previousTime;
  if (dt <= 0.0f) return;
  // Sizes the rings when sampleCount was set without SelectTarget, as with the default of 10 over
  // empty vectors. Both get the same length and writing restarts at entry 0, since the old index
  // could lie outside a shorter ring.
  if (velocitySamples.size() != static_cast<std::size_t>(sampleCount)) {
    velocitySamples.assign(static_cast<std::size_t>(std::max(sampleCount, 1)), Vector3::zero());
    accelerationSamples.assign(velocitySamples.size(), Vector3::zero());
    sampleCount = static_cast<int>(velocitySamples.size());
    sampleIndex = 0;
  }
  Vector3 position = targetObjectTransform->transform().position();
  currentVelocity = (position - previousPosition) / dt;
  velocitySamples[static_cast<std::size_t>(sampleIndex)] = currentVelocity;
  currentAcceleration = (currentVelocity - previousVelocity) / dt;
  accelerationSamples[static_cast<std::size_t>(sampleIndex)] = currentAcceleration;
  // The previous values move on only after both differences are taken; updating them earlier would
  // make the differences zero.
  previousPosition = position;
  previousTime = Time::time();
  previousVelocity = currentVelocity;
  // Wraps onto the oldest entry: with 10 samples, index 9 is followed by 0.
  sampleIndex = (sampleIndex + 1) % sampleCount;

  Vector3 speedSum = Vector3::zero();
  Vector3 accelerationSum = Vector3::zero();
  // Summing the whole ring again each frame keeps rounding errors from building up as they would
  // in a running total.
  for (int i = 0; i < sampleCount; ++i) {
    speedSum += velocitySamples[static_cast<std::size_t>(i)];
    accelerationSum += accelerationSamples[static_cast<std::size_t>(i)];
  }
  averageSpeed = speedSum / static_cast<float>(sampleCount);
  averageAcceleration = accelerationSum / static_cast<float>(sampleCount);
  // This is the length of the mean vector, not the mean of the lengths: samples of +10 and -10
  // along one axis give 0.
  currentAvgSpeedMagnitude = averageSpeed.magnitude();
  currentAvgAccelerationMagnitude = averageAcceleration.magnitude();
}

}  // namespace cg
