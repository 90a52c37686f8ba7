// Rotation.h -- a steady turn about Y with slow rocking about X and Z.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace cg {

class Rotation : public Behaviour {
  CG_COMPONENT(Rotation)
 public:
  float rotSpeedX = 0.5f;
  float rotLengthX = 40.0f;
  float rotSpeedY = 2.5f;  // degrees per second
  float rotSpeedZ = -0.4f;
  float rotLengthZ = 80.0f;
  Ref<GameObject> tr;                       // its own object
  Vector3 rotationStart = Vector3::zero();  // Euler angles at creation

  void Awake() override;
  void LateUpdate() override;
};

}  // namespace cg
