// Button.cpp -- a click fires onClick.
#include "platform/ui/Button.h"

namespace cg {

// Exposes the button's fields and event to reflection, and turns a click into onClick while the
// button is interactable.
CG_REFLECT(Button, CG_FIELD(interactable), CG_FIELD(transition), CG_FIELD(targetGraphic),
           CG_FIELD(normalColor), CG_FIELD(highlightedColor), CG_FIELD(pressedColor),
           CG_FIELD(disabledColor), CG_EVENT(onClick))

void Button::OnPointerClick() {
  if (IsInteractable()) onClick.Invoke();
}

}  // namespace cg
