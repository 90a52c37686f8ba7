// Graphic.cpp -- the rect a graphic covers.
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace cg {

RectTransform* Graphic::rectTransform() const {
  return GetComponent<RectTransform>();
}
Rect Graphic::ScreenRect() const {
  return RectTransform::ScreenRectOf(gameObject());
}

}  // namespace cg
