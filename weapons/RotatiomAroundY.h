// RotatiomAroundY.h -- spins its object about its own vertical axis while switched on (radar
// antenna).
#pragma once

#include "platform/core/Behaviour.h"

namespace cg {

class RotatiomAroundY : public Behaviour {
  CG_COMPONENT(RotatiomAroundY)
 public:
  bool activate = false;
  float speed = 10.0f;  // degrees per second

  void Update() override;
};

}  // namespace cg
