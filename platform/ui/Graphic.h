// Graphic.h -- the base of everything drawn in a canvas: colour and whether it takes clicks.
//
// A disabled graphic or one on an inactive object is neither drawn nor hit.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/ui/Rect.h"

namespace cg {

class RectTransform;

class Graphic : public Behaviour {
 public:
  Color color = Color::white();
  // Takes pointer hits (and so blocks them from whatever lies behind).
  bool raycastTarget = true;

  RectTransform* rectTransform() const;
  // The screen rect in pixels (the parent's rect when the object has no RectTransform).
  Rect ScreenRect() const;
  void SetAlpha(float alpha) { color.a = alpha; }
};

}  // namespace cg
