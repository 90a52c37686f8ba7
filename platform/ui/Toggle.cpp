// Toggle.cpp -- flipping on click and showing the check mark.
#include "platform/ui/Toggle.h"

#include "platform/ui/Graphic.h"

namespace cg {

// Names the toggle's reflected fields and flips its value on a click.
CG_REFLECT(Toggle, CG_FIELD(interactable), CG_FIELD(transition), CG_FIELD(targetGraphic),
           CG_FIELD(normalColor), CG_FIELD(highlightedColor), CG_FIELD(pressedColor),
           CG_FIELD(disabledColor), CG_FIELD(isOn), CG_FIELD(graphic), CG_EVENT(onValueChanged))

void Toggle::SetIsOn(bool value) {
  if (isOn == value) return;
  // Stored before the event, so a listener that reads isOn sees the new value and setting that
  // same value again ends at the test above.
  isOn = value;
  onValueChanged.Invoke(isOn);
}

void Toggle::OnPointerClick() {
  if (IsInteractable()) SetIsOn(!isOn);
}

}  // namespace cg
