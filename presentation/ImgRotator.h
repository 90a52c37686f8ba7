// ImgRotator.h -- spins an image clockwise on screen.
#pragma once

#include "platform/core/Behaviour.h"

namespace cg {

class ImgRotator : public Behaviour {
  CG_COMPONENT(ImgRotator)
 public:
  float rotationSpeed = 50.0f;  // degrees per second

  void Update() override;
};

}  // namespace cg
