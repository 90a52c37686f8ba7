// RotatiomAroundY.cpp -- the antenna stops with the game.
#include "weapons/RotatiomAroundY.h"

#include "platform/core/World.h"

namespace cg {

void RotatiomAroundY::Update() {
  if (Time::timeScale() == 0.0f || !activate) return;
  transform().Rotate(Vector3::up(), speed * Time::deltaTime(), Space::Self);
}

CG_REFLECT(RotatiomAroundY, CG_FIELD(activate), CG_FIELD(speed))

}  // namespace cg
