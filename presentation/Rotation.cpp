// Rotation.cpp -- the turn and the rocking, from game time.
#include "presentation/Rotation.h"

#include "platform/core/World.h"

namespace cg {

// Builds the full orientation from the start angles and game time in each LateUpdate, so nothing
// accumulates and a rotation set elsewhere is overwritten.
CG_REFLECT(Rotation, CG_FIELD(rotSpeedX), CG_FIELD(rotLengthX), CG_FIELD(rotSpeedY),
           CG_FIELD(rotSpeedZ), CG_FIELD(rotLengthZ), CG_FIELD(tr), CG_FIELD(rotationStart))

void Rotation::Awake() {
  tr = &gameObject();
  rotationStart = transform().eulerAngles();
}

void Rotation::LateUpdate() {
  const float t = Time::time();
  // With the defaults X goes from 0.5 * 20 = 10 degrees above its start to 10 below and back in 80
  // s.
  const Vector3 e(
      rotationStart.x + rotSpeedX * (rotLengthX / 2.0f - Mathf::PingPong(t, rotLengthX)),
      rotationStart.y + t * rotSpeedY,
      rotationStart.z + rotSpeedZ * (rotLengthZ / 2.0f - Mathf::PingPong(t, rotLengthZ)));
  transform().SetEulerAngles(e);
}

}  // namespace cg
