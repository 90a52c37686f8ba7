// KeepVisibleSize.h -- keeps a small object (a lamp) at least a few pixels across on the main
// camera's screen, however far away it is.
//
// An aircraft's lamps are a metre wide: at the 2 to 6 km where the aircraft come in they would
// cover a tenth of a pixel and vanish, and at night the aircraft with them. Growing each lamp
// with distance keeps a steady point of light, as the eye sees a lamp at night; near, the
// lamp is its real size. `radius` is the object's size at its built scale, in its parent's
// units (a lamp's sphere radius).
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/render/Camera.h"

namespace cg {

class KeepVisibleSize : public Behaviour {
  CG_COMPONENT(KeepVisibleSize)
 public:
  float radius = 0.5f;
  float minPixels = 3.0f;  // the smallest diameter on the screen

  void Start() override;
  void LateUpdate() override;

 private:
  static constexpr float kSlack = 0.03f;  // a 3 % larger or smaller lamp is not worth a write
  // A lamp looks at its distance every few frames: at 60 frames a second it closes a few
  // metres in between, nothing at kilometres.
  static constexpr int kFramesPerLook = 6;
  Vector3 builtScale_{1.0f, 1.0f, 1.0f};
  float parentScale_ = 1.0f;
  float grow_ = 1.0f;  // the scale over the built one now in force
  int countdown_ = 0;  // frames until the next look
  bool started_ = false;
  Ref<Camera> camera_;
};

}  // namespace cg
