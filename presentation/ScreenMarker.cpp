// ScreenMarker.cpp -- projecting a place of the world onto the screen or its edge.
#include "presentation/ScreenMarker.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

namespace cg {

// Keeps a UI rect over a world position, or on the border of an inset screen area when that
// position is out of view. LateUpdate runs Place, which gets the area from InsetScreen and the
// spot from SpotOnScreen, moves the rect with PlaceAtScreenPoint and then turns the optional
// arrow. Areas and spots pass between these steps in pixels.
CG_REFLECT(ScreenMarker, CG_FIELD(worldPoint), CG_FIELD(target), CG_FIELD(arrow),
           CG_FIELD(insetMin), CG_FIELD(insetMax), CG_FIELD(inView), CG_OP(Place))

MarkerSpot SpotOnScreen(const Camera& camera, Vector3 world, Rect area) {
  MarkerSpot spot;
  const Vector3 p = camera.WorldToScreenPoint(world);
  if (p.z > 0.0f && area.Contains(Vector2(p.x, p.y))) {
    spot.point = Vector2(p.x, p.y);
    spot.inView = true;
    return spot;
  }
  // The direction on the screen's plane, from the camera's own axes: right for a point behind
  // and to the right, with no mirroring.
  const Vector3 local = camera.transform().InverseTransformPoint(world);
  Vector2 d(local.x, local.y);
  if (p.z > 0.0f) d = Vector2(p.x, p.y) - area.center();  // in front: the projected direction
  // A point straight behind the camera gives no sideways direction, so down is chosen; a zero
  // vector would leave the spot at the centre.
  if (d.sqrMagnitude() < 1e-8f) d = Vector2(0.0f, -1.0f);
  const Vector2 c = area.center();
  // Each factor stretches d to one pair of borders, and the smaller one meets its border first.
  // With an 800 by 600 area and d = (200, 50), sx is 2 and sy is 6, so the spot is c + (400, 100),
  // on the right border.
  const float sx = std::fabs(d.x) > 1e-6f ? area.width * 0.5f / std::fabs(d.x) : 1e30f;
  const float sy = std::fabs(d.y) > 1e-6f ? area.height * 0.5f / std::fabs(d.y) : 1e30f;
  spot.point = c + d * std::min(sx, sy);
  // Zero degrees means straight up: d = (0, 1) gives 90 - 90 = 0, and d = (1, 0) gives -90.
  spot.arrowDegrees = std::atan2(d.y, d.x) * Mathf::Rad2Deg - 90.0f;
  return spot;
}

Rect InsetScreen(const RectTransform& rect, Vector2 insetMin, Vector2 insetMax) {
  const Vector2 s = rect.UnitsToPixels();
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  const float x0 = insetMin.x * s.x, y0 = insetMin.y * s.y;
  // Insets wider than the screen collapse the area to zero size instead of turning it inside out.
  return Rect::MinMax(x0, y0, std::max(x0, w - insetMax.x * s.x),
                      std::max(y0, h - insetMax.y * s.y));
}

void PlaceAtScreenPoint(RectTransform& rect, Vector2 point, Rect area) {
  const Vector2 s = rect.UnitsToPixels();
  if (s.x <= 0.0f || s.y <= 0.0f) return;
  const Vector3 scale = rect.gameObject().transform().localScale;
  const Vector2 size(rect.sizeDelta.x * s.x * scale.x, rect.sizeDelta.y * s.y * scale.y);
  // The pivot's room inside the area, so that the whole rect stays in it.
  const float x0 = area.xMin() + size.x * rect.pivot.x,
              x1 = area.xMax() - size.x * (1 - rect.pivot.x);
  const float y0 = area.yMin() + size.y * rect.pivot.y,
              y1 = area.yMax() - size.y * (1 - rect.pivot.y);
  // A rect larger than the area makes x0 exceed x1, a range std::clamp does not accept, so that
  // axis is centred instead.
  const Vector2 at(x0 <= x1 ? std::clamp(point.x, x0, x1) : area.center().x,
                   y0 <= y1 ? std::clamp(point.y, y0, y1) : area.center().y);
  rect.anchorMin = rect.anchorMax = Vector2(0.0f, 0.0f);
  const Vector2 units(at.x / s.x, at.y / s.y);
  if (!(rect.anchoredPosition == units)) rect.anchoredPosition = units;
}

void ScreenMarker::LateUpdate() {
  Place();
}

void ScreenMarker::Place() {
  if (!camera_ || !camera_->isActiveAndEnabled()) camera_ = Camera::main();
  const Camera* camera = camera_.get();
  auto* rect = GetComponent<RectTransform>();
  if (!camera || !rect) return;
  // A live target wins over worldPoint, which serves when there is none.
  const Vector3 world = target ? target->transform().position() : worldPoint;
  const Rect area = InsetScreen(*rect, insetMin, insetMax);
  const MarkerSpot spot = SpotOnScreen(*camera, world, area);
  inView = spot.inView;
  PlaceAtScreenPoint(*rect, spot.point, area);
  if (GameObject* a = arrow.get()) {
    const Quaternion turn = Quaternion::Euler(0.0f, 0.0f, spot.arrowDegrees);
    if (!(a->transform().localRotation == turn)) a->transform().localRotation = turn;
  }
}

}  // namespace cg
