// MI8MainRotorControl.h -- the Mi-8 main rotor, stepped each frame by frame time.
#pragma once

#include "platform/core/Behaviour.h"

namespace cg {

class MI8MainRotorControl : public Behaviour {
  CG_COMPONENT(MI8MainRotorControl)
 public:
  float RotXXch = 0.0f;  // per-step change, or the fixed angle for X and Z
  float RotYYch = 0.0f;
  float RotZZch = 0.0f;
  float RotXX = 0.0f;  // current Euler angles, degrees
  float RotYY = 0.0f;
  float RotZZ = 0.0f;

  void Update() override;
};

}  // namespace cg
