// MenuFlyby.h -- decoration of the menu's backdrop: an aircraft crossing the sky on a straight
// line, again and again.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace cg {

class MenuFlyby : public Behaviour {
  CG_COMPONENT(MenuFlyby)
 public:
  Vector3 from;
  Vector3 to;
  float speed = 150.0f;      // world units per second of game time
  float restSeconds = 4.0f;  // out of sight between two passes
  float phase = 0.0f;        // s into the first pass at scene start, so the sky is never empty

  void Update() override;

  // Where the aircraft is `t` seconds after scene start.
  Vector3 PositionAt(float t) const;
};

}  // namespace cg
