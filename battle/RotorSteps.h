// RotorSteps.h -- the rotor behaviours' steps: each rotor is its own class (the aircraft find
// them by type), and the rotors of a kind step alike. A rotor lags one step: it applies last
// step's angles, then advances them.
#pragma once

#include <cmath>

#include "platform/core/Math.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace cg {

// The Ka-52's coaxial rotors, on each physics step: Y spins by its change, X and Z are held.
template <class Rotor>
void FixedRotorStep(Rotor& r) {
  // Steps of 20 land exactly on +-360, so the angle wraps without drift.
  if (std::fabs(r.RotYY) == 360.0f) r.RotYY = 0.0f;
  r.transform().SetLocalEulerAngles(Vector3(r.RotXX, r.RotYY, r.RotZZ));
  r.RotXX = r.RotXXch;
  r.RotYY += r.RotYYch;
  r.RotZZ = r.RotZZch;
}

// The Mi-8's rotors, each frame by frame time: one axis spins, the others are held.
enum class SpinAxis { Y, Z };

// The designed changes are degrees per step at 30 steps a second.
inline constexpr float kRotorStepsPerSecond = 30.0f;

template <SpinAxis axis, class Rotor>
void FrameRotorStep(Rotor& r) {
  if (Time::timeScale() == 0.0f) return;
  float& spin = axis == SpinAxis::Y ? r.RotYY : r.RotZZ;
  if (spin > 360.0f) spin = 0.0f;
  r.transform().SetLocalEulerAngles(Vector3(r.RotXX, r.RotYY, r.RotZZ));
  r.RotXX = r.RotXXch;
  if constexpr (axis == SpinAxis::Y) {
    r.RotYY += r.RotYYch * Time::deltaTime() * kRotorStepsPerSecond;
    r.RotZZ = r.RotZZch;
  } else {
    r.RotYY = r.RotYYch;
    r.RotZZ += r.RotZZch * Time::deltaTime() * kRotorStepsPerSecond;
  }
}

// An aircraft's engine sets its rotor's per-step changes (none when the engine is off). The
// rotor the model lacks is skipped.
template <class Rotor>
void SetRotorChanges(Rotor* r, Vector3 change) {
  if (!r) return;
  r->RotXXch = change.x;
  r->RotYYch = change.y;
  r->RotZZch = change.z;
}

}  // namespace cg
