// OrientationLayout.cpp -- moving a canvas's widgets between their landscape and portrait places.
#include "platform/ui/OrientationLayout.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace cg {

// Polls the canvas each frame and, when its orientation differs from the last one applied, walks
// the object tree so that each PortraitPlace writes one of its two placements into its rect. The
// portrait one is set from outside; the landscape one is copied from the rect on the first apply.
CG_REFLECT(PortraitPlace)
CG_REFLECT(OrientationLayout, CG_OP(ApplyNow))

RectPlace RectPlace::Of(const RectTransform& rect) {
  RectPlace p;
  p.anchorMin = rect.anchorMin;
  p.anchorMax = rect.anchorMax;
  p.pivot = rect.pivot;
  p.anchoredPosition = rect.anchoredPosition;
  p.sizeDelta = rect.sizeDelta;
  const Vector3 s = rect.gameObject().transform().localScale;
  p.scale = {s.x, s.y};
  return p;
}

void RectPlace::ApplyTo(RectTransform& rect) const {
  rect.anchorMin = anchorMin;
  rect.anchorMax = anchorMax;
  rect.pivot = pivot;
  rect.anchoredPosition = anchoredPosition;
  rect.sizeDelta = sizeDelta;
  Transform& t = rect.gameObject().transform();
  const Vector3 s = t.localScale;
  // z is written back unchanged, since a RectPlace holds only x and y.
  if (s.x != scale.x || s.y != scale.y) t.localScale = Vector3(scale.x, scale.y, s.z);
}

void PortraitPlace::Apply(bool portraitScreen) {
  auto* rect = gameObject().GetComponent<RectTransform>();
  if (!rect) return;
  // The copy must come before the first ApplyTo, or a portrait start would record the portrait
  // values as landscape. Later edits to the rect are not picked up and are overwritten by the next
  // apply.
  if (!captured_) {
    landscape_ = RectPlace::Of(*rect);
    captured_ = true;
  }
  (portraitScreen ? portrait : landscape_).ApplyTo(*rect);
}

namespace {

void ApplyBelow(GameObject& object, bool portrait) {
  if (auto* place = object.GetComponent<PortraitPlace>()) place->Apply(portrait);
  for (const auto& child : object.children())
    ApplyBelow(*child, portrait);
}

}  // namespace

void OrientationLayout::Start() {
  ApplyNow();
}

void OrientationLayout::Update() {
  const Canvas* canvas = GetComponent<Canvas>();
  // With no canvas this counts as landscape. The initial -1 in applied_ matches neither value.
  const int now = canvas && canvas->portrait() ? 1 : 0;
  if (now != applied_) ApplyNow();
}

void OrientationLayout::ApplyNow() {
  const Canvas* canvas = GetComponent<Canvas>();
  const bool portrait = canvas && canvas->portrait();
  applied_ = portrait ? 1 : 0;
  ApplyBelow(gameObject(), portrait);
}

}  // namespace cg
