// DynamicSky.h -- scrolls the sky's clouds through the global shader values and keeps the sky
// centred on the player.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace cg {

class DynamicSky : public Behaviour {
  CG_COMPONENT(DynamicSky)
 public:
  float ssgUvRotateSpeed = 1.0f;     // degrees per second of the cloud offset's turn
  float ssgUvRotateDistance = 1.0f;  // length of the cloud offset
  Ref<GameObject> player;            // may be empty
  bool sky2d = false;
  Vector2 ssgVector = Vector2(0.0f, 0.0f);
  Ref<GameObject> tr;  // its own object

  void Start() override;
  void Update() override;
};

}  // namespace cg
