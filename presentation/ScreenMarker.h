// ScreenMarker.h -- a widget that names a place of the world on the screen: over it while the
// main camera sees it, at the screen's edge in its direction while it does not, with an arrow
// that points there.
//
// The battle's enemy-side label stands on the horizon where the aircraft come from and follows
// it as the view turns; an aircraft's edge arrow shows where to turn. The widget's parent spans
// the screen; the widget keeps its whole rect inside the screen, less `insetMin` (left, bottom)
// and `insetMax` (right, top) units, so an edge arrow never hides the score row or the buttons.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/ui/Rect.h"

namespace cg {

class Camera;
class RectTransform;

// Where a marker of `world` goes on the screen (pixels, origin bottom left): on the point when the
// camera sees it inside `area`, otherwise on the edge of `area` in the point's direction (also
// for a point behind the camera). `arrowDegrees` turns an arrow drawn pointing up towards the
// point: 180 over a point in view, pointing down at it.
struct MarkerSpot {
  Vector2 point;
  float arrowDegrees = 180.0f;
  bool inView = false;
};
MarkerSpot SpotOnScreen(const Camera& camera, Vector3 world, Rect area);

// Puts the rect's pivot at a screen point, inside its parent (which spans the screen), moved in
// as far as needed to keep the whole rect inside `area` (pixels).
void PlaceAtScreenPoint(RectTransform& rect, Vector2 point, Rect area);

// The screen less insets in canvas units at the rect's scale, in pixels.
Rect InsetScreen(const RectTransform& rect, Vector2 insetMin, Vector2 insetMax);

class ScreenMarker : public Behaviour {
  CG_COMPONENT(ScreenMarker)
 public:
  Vector3 worldPoint{0.0f, 0.0f, 0.0f};  // the place it names, when it follows no object
  Ref<GameObject> target;                // the object it follows, when set
  Ref<GameObject> arrow;                 // turned to point at the place; drawn pointing up
  Vector2 insetMin{8.0f, 8.0f};
  Vector2 insetMax{8.0f, 8.0f};
  bool inView = false;  // the place was on the screen at the last placing

  void LateUpdate() override;
  // Places the widget now, for the present camera.
  void Place();

 private:
  Ref<Camera> camera_;
};

}  // namespace cg
