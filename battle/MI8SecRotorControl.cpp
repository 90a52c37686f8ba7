// MI8SecRotorControl.cpp -- applies last step's angles, then advances them (a rotor lags one step).
#include "battle/MI8SecRotorControl.h"

#include "platform/core/World.h"

#include "platform/core/Transform.h"

namespace cg {

CG_REFLECT(MI8SecRotorControl, CG_FIELD(RotXXch), CG_FIELD(RotYYch), CG_FIELD(RotZZch),
           CG_FIELD(RotXX), CG_FIELD(RotYY), CG_FIELD(RotZZ))

void MI8SecRotorControl::Update() {
  if (Time::timeScale() == 0.0f) return;
  if (RotZZ > 360.0f) RotZZ = 0.0f;
  transform().SetLocalEulerAngles(Vector3(RotXX, RotYY, RotZZ));
  RotXX = RotXXch;
  RotYY = RotYYch;
  RotZZ += RotZZch * Time::deltaTime() * 30.0f;
}

}  // namespace cg
