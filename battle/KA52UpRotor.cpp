// KA52UpRotor.cpp -- applies last step's angles, then advances them (a rotor lags one step).
#include "battle/KA52UpRotor.h"

#include <cmath>

#include "platform/core/Transform.h"

namespace cg {

CG_REFLECT(KA52UpRotor, CG_FIELD(RotXXch), CG_FIELD(RotYYch), CG_FIELD(RotZZch), CG_FIELD(RotXX),
           CG_FIELD(RotYY), CG_FIELD(RotZZ))

void KA52UpRotor::FixedUpdate() {
  // Steps of 20 land exactly on +-360, so the angle wraps without drift.
  if (std::fabs(RotYY) == 360.0f) RotYY = 0.0f;
  transform().SetLocalEulerAngles(Vector3(RotXX, RotYY, RotZZ));
  RotXX = RotXXch;
  RotYY += RotYYch;
  RotZZ = RotZZch;
}

}  // namespace cg
