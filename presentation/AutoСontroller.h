// AutoСontroller.h -- an object orbiting the world origin with a slow sway; a camera rig follows
// it and a smog layer keeps to the ground below. (The class name's fifth letter is Cyrillic.)
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/physics/RaycastHit.h"

namespace cg {

class AutoСontroller : public Behaviour {
  CG_COMPONENT(AutoСontroller)
 public:
  float speed = 1.0f;  // degrees per second about world up
  Ref<GameObject> camRig;
  Ref<GameObject> smog;
  Ref<GameObject> tr;  // its own object
  RaycastHit hit;      // the last ground hit under the smog

  void Start() override;
  void Update() override;
  void LateUpdate() override;
};

}  // namespace cg
