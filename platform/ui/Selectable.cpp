// Selectable.cpp -- interactable state and the colour tint.
#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Graphic.h"

namespace cg {

// Resolves whether a widget can be operated, which graphic it tints and which tint its state calls
// for.
bool Selectable::IsInteractable() const {
  return interactable && attached() && isActiveAndEnabled();
}

Graphic* Selectable::target() const {
  if (Graphic* g = targetGraphic.get()) return g;
  return attached() ? GetComponent<Graphic>() : nullptr;
}

Color Selectable::CurrentTint() const {
  if (transition == Transition::None) return Color::white();
  // Tested before the pointer flags, because clearing interactable does not reset pressed_ or
  // hovered_.
  if (!IsInteractable()) return disabledColor;
  if (pressed_) return pressedColor;
  if (hovered_) return highlightedColor;
  return normalColor;
}

}  // namespace cg
