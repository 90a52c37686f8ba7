// ImgRotator.cpp -- a negative turn about Z is clockwise on the screen.
#include "presentation/ImgRotator.h"

#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace cg {

CG_REFLECT(ImgRotator, CG_FIELD(rotationSpeed))

void ImgRotator::Update() {
  transform().Rotate(Vector3::forward(), -rotationSpeed * Time::deltaTime(), Space::Self);
}

}  // namespace cg
