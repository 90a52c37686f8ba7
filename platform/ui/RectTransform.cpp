// RectTransform.cpp -- anchors and offsets resolved against the parent's rect, up to the screen.
#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"

namespace cg {

// Resolves anchors, pivot and offsets into screen pixels by walking up the parents. ParentFrame()
// and ChildFrame() call each other until they reach the root canvas or an object without a parent,
// then RectIn() lays out one level at a time on the way back down. Nothing is cached, so a query
// costs the depth of the hierarchy and sees field changes at once. rect() and ParentSize() make a
// similar climb in canvas units, leaving out local scale.
CG_REFLECT(RectTransform, CG_FIELD(anchorMin), CG_FIELD(anchorMax), CG_FIELD(pivot),
           CG_FIELD(anchoredPosition), CG_FIELD(sizeDelta))

namespace {

struct Frame {
  Rect rect;      // pixels
  Vector2 scale;  // pixels per unit inside it
};

Rect ScreenPixels() {
  return Rect(0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

// A canvas nested below another is not a root and is laid out like any other object.
bool IsRootCanvas(const GameObject& go) {
  if (!go.GetComponent<Canvas>()) return false;
  for (GameObject* p = go.parent(); p; p = p->parent())
    if (p->GetComponent<Canvas>()) return false;
  return true;
}

Frame ChildFrame(const GameObject& go);

// The frame an object's own rect is laid out in.
Frame ParentFrame(const GameObject& go) {
  if (go.parent() == nullptr || IsRootCanvas(go)) {
    Canvas* c = go.GetComponent<Canvas>();
    // An object with neither parent nor canvas is laid out against the screen at one pixel per
    // unit.
    float s = c ? c->scaleFactor() : 1.0f;
    return {ScreenPixels(), Vector2(s, s)};
  }
  return ChildFrame(*go.parent());
}

// In an 800 x 600 frame at scale 2, the default fields with local scale 1 give span 0, size 200 x
// 200 and pivot (400, 300), so the rect starts at (300, 200).
Rect RectIn(const RectTransform& rt, const Frame& f) {
  Vector2 span(f.rect.width * (rt.anchorMax.x - rt.anchorMin.x),
               f.rect.height * (rt.anchorMax.y - rt.anchorMin.y));
  Vector2 aMin(f.rect.x + f.rect.width * rt.anchorMin.x, f.rect.y + f.rect.height * rt.anchorMin.y);
  Vector3 ls = rt.gameObject().transform().localScale;
  // Local scale multiplies the finished size but not the pivot position, so the rect grows about
  // its pivot.
  Vector2 size((span.x + rt.sizeDelta.x * f.scale.x) * ls.x,
               (span.y + rt.sizeDelta.y * f.scale.y) * ls.y);
  Vector2 pivotAt(aMin.x + span.x * rt.pivot.x + rt.anchoredPosition.x * f.scale.x,
                  aMin.y + span.y * rt.pivot.y + rt.anchoredPosition.y * f.scale.y);
  return Rect(pivotAt.x - size.x * rt.pivot.x, pivotAt.y - size.y * rt.pivot.y, size.x, size.y);
}

// The frame an object gives its children.
Frame ChildFrame(const GameObject& go) {
  // A root canvas covers the whole screen, whatever its own RectTransform says.
  if (IsRootCanvas(go)) {
    float s = go.GetComponent<Canvas>()->scaleFactor();
    return {ScreenPixels(), Vector2(s, s)};
  }
  Frame parent = ParentFrame(go);
  if (const auto* rt = go.GetComponent<RectTransform>()) {
    Vector3 ls = go.transform().localScale;
    return {RectIn(*rt, parent), Vector2(parent.scale.x * ls.x, parent.scale.y * ls.y)};
  }
  // An object without a RectTransform passes its parent's frame on unchanged; its local scale is
  // not applied.
  return parent;
}

}  // namespace

Rect RectTransform::ScreenRectOf(const GameObject& object) {
  return ChildFrame(object).rect;
}
Vector2 RectTransform::ChildUnitsToPixelsOf(const GameObject& object) {
  return ChildFrame(object).scale;
}

Canvas* RectTransform::CanvasOf(const GameObject& object) {
  Canvas* found = nullptr;
  for (const GameObject* g = &object; g; g = g->parent())
    if (auto* c = g->GetComponent<Canvas>()) found = c;
  return found;
}

Rect RectTransform::ScreenRectIn(Rect parentRect, Vector2 parentScale) const {
  return RectIn(*this, Frame{parentRect, parentScale});
}

Rect RectTransform::ScreenRect() const {
  return ScreenRectOf(gameObject());
}
Vector2 RectTransform::UnitsToPixels() const {
  // Taken from the parent's frame, so this object's own local scale is left out.
  return ParentFrame(gameObject()).scale;
}
Vector2 RectTransform::ChildUnitsToPixels() const {
  return ChildUnitsToPixelsOf(gameObject());
}
Canvas* RectTransform::canvas() const {
  return CanvasOf(gameObject());
}

float RectTransform::ScreenRotation() const {
  float degrees = 0.0f;
  for (const GameObject* g = &gameObject(); g && !IsRootCanvas(*g); g = g->parent()) {
    float z = g->transform().localEulerAngles().z;
    // Folds angles above 180 to negative ones, so 350 and 20 add up to 10 rather than 370.
    degrees += z > 180.0f ? z - 360.0f : z;
  }
  return degrees;
}

Vector2 RectTransform::ParentSize() const {
  const GameObject* p = gameObject().parent();
  if (IsRootCanvas(gameObject()) || !p) {
    Canvas* c = gameObject().GetComponent<Canvas>();
    float s = c ? c->scaleFactor() : 1.0f;
    // A screen 1920 pixels wide at scale factor 2 is 960 units wide.
    return Vector2(Screen::width() / s, Screen::height() / s);
  }
  // Ancestors that are neither the root canvas nor have a RectTransform are passed over, as in
  // ChildFrame().
  for (; p; p = p->parent()) {
    if (IsRootCanvas(*p)) return p->GetComponent<Canvas>()->size();
    if (const auto* rt = p->GetComponent<RectTransform>()) return rt->rect().size();
  }
  return Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

Rect RectTransform::rect() const {
  if (IsRootCanvas(gameObject())) {
    Vector2 s = gameObject().GetComponent<Canvas>()->size();
    return Rect(-s.x * pivot.x, -s.y * pivot.y, s.x, s.y);
  }
  Vector2 parent = ParentSize();
  float w = parent.x * (anchorMax.x - anchorMin.x) + sizeDelta.x;
  float h = parent.y * (anchorMax.y - anchorMin.y) + sizeDelta.y;
  // With pivot 0.5 and width 100, x is -50.
  return Rect(-w * pivot.x, -h * pivot.y, w, h);
}

// Moves the left and bottom edges and leaves offsetMax as it was. With pivot 0.5, size 100 and
// position 0, changing the minimum from -50 to -30 gives size 80 and position 10, and the maximum
// stays at 50.
void RectTransform::SetOffsetMin(Vector2 value) {
  Vector2 offset = value - offsetMin();
  sizeDelta -= offset;
  anchoredPosition += Vector2(offset.x * (1 - pivot.x), offset.y * (1 - pivot.y));
}

// The mirror case: the position moves by the pivot's share of the change, which holds offsetMin
// still.
void RectTransform::SetOffsetMax(Vector2 value) {
  Vector2 offset = value - offsetMax();
  sizeDelta += offset;
  anchoredPosition += Vector2(offset.x * pivot.x, offset.y * pivot.y);
}

// Solves rect() for sizeDelta: with a parent 800 wide and anchors 0.25 to 0.75, a width of 500
// needs 500 - 400 = 100.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  Vector2 parent = ParentSize();
  if (axis == Axis::Horizontal)
    sizeDelta.x = size - parent.x * (anchorMax.x - anchorMin.x);
  else
    sizeDelta.y = size - parent.y * (anchorMax.y - anchorMin.y);
}

// The pivot is left alone; with zero offsets it does not affect the rect unless local scale
// differs from 1.
void RectTransform::Stretch() {
  anchorMin = Vector2(0, 0);
  anchorMax = Vector2(1, 1);
  anchoredPosition = Vector2(0, 0);
  sizeDelta = Vector2(0, 0);
}

void RectTransform::Place(Vector2 anchor, Vector2 position, Vector2 size) {
  // With both anchors at one point the span is zero, so sizeDelta is the size itself. Anchor (1,
  // 1) with position (-10, -10) puts the top right corner 10 units inside the parent's.
  anchorMin = anchorMax = pivot = anchor;
  anchoredPosition = position;
  sizeDelta = size;
}

}  // namespace cg
