// OffScreenTargetMarkers.h -- arrows at the screen's edge towards aircraft within the sight's
// range that the view does not show.
//
// An aircraft that flies past the player's shoulder, or comes in from the side, is otherwise
// found only by its sound. Each arrow of the pool (the children of this object, spanning the
// screen) points at one such aircraft, nearest first, from the edge of the screen less the
// insets (canvas units: left and bottom, right and top), which keep it off the score row and
// the thumbs' buttons. Aircraft on the screen carry no arrow; hit ones neither.
#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace cg {

class Camera;
class TargetIndicator;

class OffScreenTargetMarkers : public Behaviour {
  CG_COMPONENT(OffScreenTargetMarkers)
 public:
  Ref<TargetIndicator> sight;           // its range and target list; found on the main camera
  std::vector<Ref<GameObject>> arrows;  // the pool, drawn pointing up; its children when empty
  Vector2 insetMin{70.0f, 70.0f};
  Vector2 insetMax{70.0f, 130.0f};
  int shown = 0;  // arrows on the screen after the last frame

  void Start() override;
  void LateUpdate() override;

 private:
  Ref<Camera> camera_;
};

}  // namespace cg
