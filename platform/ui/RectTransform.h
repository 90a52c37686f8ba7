// RectTransform.h -- where a widget sits: anchors in its parent's rect, pivot, offset and size.
//
// Positions and sizes are in canvas units; the root canvas scales them to pixels (see
// Canvas). Screen rects are in pixels with the origin at the bottom left, like the mouse.
// The object's own Transform adds its local scale (x, y, about the pivot) and its rotation
// about Z (drawing only; hit tests use the unrotated rect).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/Rect.h"

namespace cg {

class Canvas;
class GameObject;

class RectTransform final : public Component {
  CG_COMPONENT(RectTransform)
 public:
  enum class Axis { Horizontal, Vertical };

  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{0.0f, 0.0f};  // pivot relative to the anchors' reference point
  Vector2 sizeDelta{100.0f, 100.0f};     // size minus the distance between the anchors

  // The rect in its own units relative to the pivot (x = -pivot.x * width): the pivot is the
  // rect's origin.
  Rect rect() const;
  float width() const { return rect().width; }
  float height() const { return rect().height; }

  // The rect on the screen in pixels, origin bottom-left.
  Rect ScreenRect() const;
  // Pixels per unit of this rect's own offsets and sizes (canvas scale times the scales of
  // this object's ancestors under the canvas, x and y).
  Vector2 UnitsToPixels() const;
  // Pixels per unit inside this rect (the above times this object's own local scale).
  Vector2 ChildUnitsToPixels() const;
  // Rotation about Z on the screen, degrees, counter-clockwise, summed over the ancestors.
  float ScreenRotation() const;
  // The root canvas above (or on) this object; nullptr when there is none.
  Canvas* canvas() const;

  Vector2 offsetMin() const {
    return anchoredPosition - Vector2(sizeDelta.x * pivot.x, sizeDelta.y * pivot.y);
  }
  Vector2 offsetMax() const {
    return anchoredPosition + Vector2(sizeDelta.x * (1 - pivot.x), sizeDelta.y * (1 - pivot.y));
  }
  void SetOffsetMin(Vector2 value);
  void SetOffsetMax(Vector2 value);
  // Keeps the anchors and pivot; changes sizeDelta so the rect gets this size.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Fills the parent's rect: anchors 0..1, no offsets.
  void Stretch();
  // Anchors and pivot at one point of the parent (0..1 each), at `position` from it, of `size`.
  void Place(Vector2 anchor, Vector2 position, Vector2 size);

  // One step of the layout, for walks from the canvas down: this rect on the screen inside a
  // parent rect (pixels) whose units are parentScale pixels. ScreenRect() is this, applied
  // from the root canvas down.
  Rect ScreenRectIn(Rect parentRect, Vector2 parentScale) const;

  // The size of the parent's rect in its units (the screen in canvas units at the root).
  Vector2 ParentSize() const;

  // For any object below a canvas: the rect it covers on the screen (its RectTransform's, or
  // for an object without one, the rect of the nearest ancestor that has one or the screen).
  static Rect ScreenRectOf(const GameObject& object);
  // Pixels per unit inside that rect.
  static Vector2 ChildUnitsToPixelsOf(const GameObject& object);
  // The root canvas on or above an object; nullptr when there is none.
  static Canvas* CanvasOf(const GameObject& object);
};

}  // namespace cg
