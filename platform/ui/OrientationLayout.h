// OrientationLayout.h -- a canvas's second arrangement, for a screen taller than wide.
//
// A layout made for a landscape screen keeps its places there. A widget that must move when a
// phone is held upright carries a PortraitPlace: its anchors, pivot, position, size and scale on
// the canvas's portrait reference (Canvas::portraitReferenceResolution). The OrientationLayout on
// the root canvas object puts every such widget below it, hidden ones too, where the screen's
// present orientation wants it: before the first frame, and in the frame the screen turns, so a
// panel opened later is already in its place when it shows.
//
// Builders leave the landscape place on the RectTransform; the first apply keeps a copy of it.
// A rect that a behaviour moves at run time keeps no PortraitPlace: its container does.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace cg {

class RectTransform;
class Transform;

// Everything that puts a rect in its parent: anchors, pivot, the pivot's offset from the
// anchors, size (beyond the anchors' span), and the object's own scale (x, y).
struct RectPlace {
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{0.0f, 0.0f};
  Vector2 sizeDelta{100.0f, 100.0f};
  Vector2 scale{1.0f, 1.0f};

  constexpr RectPlace() = default;
  // Anchored and pivoted at one point of the parent (0..1 each way), `position` from there.
  constexpr RectPlace(Vector2 anchor, Vector2 position, Vector2 size)
      : anchorMin(anchor),
        anchorMax(anchor),
        pivot(anchor),
        anchoredPosition(position),
        sizeDelta(size) {}
  // The same with the pivot, and so `position`, at the widget's centre (for a point anchor).
  constexpr RectPlace Centred() const {
    RectPlace p = *this;
    p.pivot = {0.5f, 0.5f};
    return p;
  }
  // The same with the pivot, and so `position`, at that point of the widget (0..1 each way).
  constexpr RectPlace Pivoted(Vector2 at) const {
    RectPlace p = *this;
    p.pivot = at;
    return p;
  }
  // Drawn `factor` times the size, text included, about the pivot.
  constexpr RectPlace Scaled(float factor) const {
    RectPlace p = *this;
    p.scale = {factor, factor};
    return p;
  }
  // Spanning the parent between two anchor points, inset by offsets from each (offsetMin from
  // the lower left one, offsetMax from the upper right one); `pivot` is where a scale shrinks it
  // to.
  static constexpr RectPlace Span(Vector2 anchorMin, Vector2 anchorMax, Vector2 offsetMin,
                                  Vector2 offsetMax, Vector2 pivot = {0.5f, 0.5f}) {
    RectPlace p;
    p.anchorMin = anchorMin;
    p.anchorMax = anchorMax;
    p.pivot = pivot;
    p.sizeDelta = offsetMax - offsetMin;
    p.anchoredPosition = {offsetMin.x + p.sizeDelta.x * pivot.x,
                          offsetMin.y + p.sizeDelta.y * pivot.y};
    return p;
  }

  static RectPlace Of(const RectTransform& rect);
  void ApplyTo(RectTransform& rect) const;
  constexpr bool operator==(const RectPlace&) const = default;
};

class PortraitPlace final : public Component {
  CG_COMPONENT(PortraitPlace)
 public:
  RectPlace portrait;

  // Puts the rect on this object in its portrait or its landscape place.
  void Apply(bool portraitScreen);

 private:
  RectPlace landscape_;
  bool captured_ = false;
};

class OrientationLayout final : public Behaviour {
  CG_COMPONENT(OrientationLayout)
 public:
  void Start() override;
  void Update() override;
  // Applies the present orientation now, whether or not it changed.
  void ApplyNow();

 private:
  int applied_ = -1;  // 1 portrait, 0 landscape, -1 not yet
};

}  // namespace cg
