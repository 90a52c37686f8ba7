// MI8MainRotorControl.cpp -- applies last step's angles, then advances them (a rotor lags one
// step).
#include "battle/MI8MainRotorControl.h"

#include "platform/core/World.h"

#include "platform/core/Transform.h"

namespace cg {

CG_REFLECT(MI8MainRotorControl, CG_FIELD(RotXXch), CG_FIELD(RotYYch), CG_FIELD(RotZZch),
           CG_FIELD(RotXX), CG_FIELD(RotYY), CG_FIELD(RotZZ))

void MI8MainRotorControl::Update() {
  if (Time::timeScale() == 0.0f) return;
  if (RotYY > 360.0f) RotYY = 0.0f;
  transform().SetLocalEulerAngles(Vector3(RotXX, RotYY, RotZZ));
  RotXX = RotXXch;
  RotYY += RotYYch * Time::deltaTime() * 30.0f;
  RotZZ = RotZZch;
}

}  // namespace cg
