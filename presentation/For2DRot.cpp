// For2DRot.cpp -- the rocking.
#include "presentation/For2DRot.h"

#include "platform/core/World.h"

namespace cg {

// Sets the X tilt from game time in each Update, keeps the current Y angle and holds Z at 0.
CG_REFLECT(For2DRot, CG_FIELD(tr))

void For2DRot::Start() {
  tr = &gameObject();
}

void For2DRot::Update() {
  const float x = (Mathf::PingPong(Time::time(), 12.0f) - 6.0f) * 1.9f;
  transform().SetEulerAngles(Vector3(x, transform().eulerAngles().y, 0.0f));
}

}  // namespace cg
