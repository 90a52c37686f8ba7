// AutoСontroller.cpp -- orbit, sway and the ground-following smog.
#include "presentation/AutoСontroller.h"

#include "platform/core/World.h"
#include "platform/physics/Physics.h"

namespace cg {

// Carries its object around the vertical axis through the world origin while swaying its pitch,
// then moves the camera rig to the new position and sets the smog's height from a raycast.
CG_REFLECT(AutoСontroller, CG_FIELD(speed), CG_FIELD(camRig), CG_FIELD(smog), CG_FIELD(tr))

void AutoСontroller::Start() {
  tr = &gameObject();
}

void AutoСontroller::Update() {
  const Quaternion orbit = Quaternion::AngleAxis(speed * Time::deltaTime(), Vector3::up());
  transform().SetPositionAndRotation(orbit * transform().position(),
                                     orbit * transform().rotation());
  // A sway between -15 and 15 degrees with a period of 40 s.
  const float sway = (10.0f - Mathf::PingPong(Time::time(), 20.0f)) * 1.5f;
  // At 0 s the sway is 15, at 10 s 0 and at 20 s -15; the yaw from the orbit is kept.
  transform().SetEulerAngles(Vector3(sway, transform().eulerAngles().y, 0.0f));
}

void AutoСontroller::LateUpdate() {
  if (camRig) camRig->transform().SetPosition(transform().position());
  if (!smog) return;
  // Starting 2 units up still finds ground slightly above the smog; without a hit its height
  // stays.
  const Vector3 from = smog->transform().position() + Vector3::up() * 2.0f;
  if (Physics::Raycast(from, -transform().up(), &hit, 100.0f)) {
    const Vector3 s = smog->transform().position();
    smog->transform().SetPosition(Vector3(s.x, hit.point.y, s.z));
  }
}

}  // namespace cg
