// MenuFlyby.cpp -- position from the time alone, so a pass never drifts.
#include "menus/MenuFlyby.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace cg {

// Each frame places the object by the clock alone, in a repeating cycle of flight and rest, facing
// along its path.
CG_REFLECT(MenuFlyby, CG_FIELD(from), CG_FIELD(to), CG_FIELD(speed), CG_FIELD(restSeconds),
           CG_FIELD(phase))

Vector3 MenuFlyby::PositionAt(float t) const {
  const float length = Vector3::Distance(from, to);
  // Both are divisors below.
  if (length <= 0.0f || speed <= 0.0f) return from;
  // With 3000 units at speed 150 and 4 s of rest the period is 24 s; at 22 s the fraction 1.1 is
  // clamped, holding the object at `to`.
  const float period = length / speed + std::max(0.0f, restSeconds);
  const float into = std::fmod(t + phase, period);
  return Vector3::Lerp(from, to, std::min(1.0f, into * speed / length));
}

void MenuFlyby::Update() {
  Transform& t = gameObject().transform();
  t.localPosition = PositionAt(Time::time());
  Vector3 direction = to - from;
  if (direction.sqrMagnitude() > 0.0f) t.localRotation = Quaternion::LookRotation(direction);
}

}  // namespace cg
