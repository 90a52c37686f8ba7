// KA52DownRotor.h -- the Ka-52 lower coaxial rotor, stepped on each physics step.
#pragma once

#include "platform/core/Behaviour.h"

namespace cg {

class KA52DownRotor : public Behaviour {
  CG_COMPONENT(KA52DownRotor)
 public:
  float RotXXch = 0.0f;  // per-step change, or the fixed angle for X and Z
  float RotYYch = 0.0f;
  float RotZZch = 0.0f;
  float RotXX = 0.0f;  // current Euler angles, degrees
  float RotYY = 0.0f;
  float RotZZ = 0.0f;

  void FixedUpdate() override;
};

}  // namespace cg
