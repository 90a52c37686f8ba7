// UiWalker.h -- visits every widget object of a scene in drawing order, top-down, with its
// resolved screen rect, scale, rotation and the clip of the masks above it. Drawing and hit
// testing share it, so they can never disagree about where something is.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Mask.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RectTransform.h"

namespace cg {

// What a component is to the interface, decided once per class (derived classes count as
// their widget base).
enum class UiKind {
  Other,
  RectTransform,
  Mask,
  Image,
  RawImage,
  Text,
  Graphic,
  Toggle,
  Dropdown,
  InputField,
  Selectable
};
namespace detail {
// By class id: 0 not yet known, else the kind + 1.
inline std::vector<unsigned char> uiKinds;
UiKind LearnUiKind(const Component& component);
}  // namespace detail
inline UiKind UiKindOf(const Component& component) {
  std::uint32_t id = component.typeId() ? component.typeId() : component.Type().id();
  if (id < detail::uiKinds.size() && detail::uiKinds[id] != 0)
    return static_cast<UiKind>(detail::uiKinds[id] - 1);
  return detail::LearnUiKind(component);
}

struct UiNode {
  GameObject* object = nullptr;
  RectTransform* rectTransform = nullptr;  // nullptr: the object covers its parent's rect
  Rect rect;                               // pixels, origin bottom-left
  Vector2 childScale{1.0f, 1.0f};          // pixels per unit inside the rect
  Vector2 pivot;                           // pixels
  float rotation = 0.0f;                   // degrees counter-clockwise, summed down the tree
  bool clipped = false;                    // the masks above clip this object to `clip`
  Rect clip;
  bool masks = false;  // an enabled Mask on this object clips its children
};

class UiWalker {
 public:
  // visit(const UiNode&) for each active object below each root canvas (canvases in drawing
  // order; parents before children, siblings in order), the canvas objects included.
  template <class Visit>
  static void Walk(const Scene& scene, Visit&& visit) {
    WalkFrom<true>(scene, visit);
  }
  // The same walk for hit tests, which use the unrotated rects and the clips only: rotation
  // and pivot are left at their defaults.
  template <class Visit>
  static void WalkRects(const Scene& scene, Visit&& visit) {
    WalkFrom<false>(scene, visit);
  }

  // visit(GameObject&) for the same objects in the same order, without resolving rects.
  template <class Visit>
  static void ForEachObject(const Scene& scene, Visit&& visit) {
    for (Canvas* c : Canvas::RootCanvases(scene))
      Objects(c->gameObject(), visit);
  }

 private:
  template <bool kDrawing, class Visit>
  static void WalkFrom(const Scene& scene, Visit& visit) {
    for (Canvas* c : Canvas::RootCanvases(scene)) {
      UiNode root;
      root.object = &c->gameObject();
      root.rect =
          Rect(0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
      float s = c->scaleFactor();
      root.childScale = Vector2(s, s);
      if constexpr (kDrawing) root.pivot = root.rect.center();
      VisitChildren<kDrawing>(root, visit);
    }
  }

  template <class Visit>
  static void Objects(GameObject& go, Visit& visit) {
    visit(go);
    for (const auto& ch : go.children())
      if (ch->activeInHierarchy()) Objects(*ch, visit);
  }

  template <bool kDrawing, class Visit>
  static void VisitChildren(UiNode& node, Visit& visit) {
    GameObject& go = *node.object;
    visit(static_cast<const UiNode&>(node));
    for (const auto& ch : go.children()) {
      if (!ch->activeInHierarchy()) continue;
      UiNode child;
      child.object = ch.get();
      child.clipped = node.clipped;
      child.clip = node.clip;
      if (node.masks) {
        child.clip = node.clipped ? Rect::Intersect(node.clip, node.rect) : node.rect;
        child.clipped = true;
      }
      if constexpr (kDrawing) {
        child.rotation = node.rotation;
        const Quaternion& q = ch->transform().localRotation;
        if (!(q == Quaternion::identity())) {
          float z = ch->transform().localEulerAngles().z;
          child.rotation += z > 180.0f ? z - 360.0f : z;
        }
      }
      // Its first rect transform, and whether an enabled mask on it clips its children (the
      // root canvas never does).
      for (const auto& c : ch->components()) {
        UiKind kind = UiKindOf(*c);
        if (kind == UiKind::RectTransform && !child.rectTransform)
          child.rectTransform = static_cast<RectTransform*>(c.get());
        else if (kind == UiKind::Mask && static_cast<const Mask&>(*c).enabled)
          child.masks = true;
      }
      if (child.rectTransform) {
        RectTransform& rt = *child.rectTransform;
        child.rect = rt.ScreenRectIn(node.rect, node.childScale);
        Vector3 ls = ch->transform().localScale;
        child.childScale = Vector2(node.childScale.x * ls.x, node.childScale.y * ls.y);
        if constexpr (kDrawing)
          child.pivot = Vector2(child.rect.x + child.rect.width * rt.pivot.x,
                                child.rect.y + child.rect.height * rt.pivot.y);
      } else {
        child.rect = node.rect;
        child.childScale = node.childScale;
        if constexpr (kDrawing) child.pivot = node.pivot;
      }
      VisitChildren<kDrawing>(child, visit);
    }
  }
};

}  // namespace cg
