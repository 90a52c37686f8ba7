// Toggle.h -- an on/off box. A click flips it.
//
// Set the value with SetIsOn (notifies) or SetIsOnWithoutNotify; writing isOn directly (or by
// name) changes it silently. `graphic` (the check mark) is drawn only while on; a toggle
// without one draws a default box and check at the left of its rect.
#pragma once

#include "platform/core/Object.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace cg {

class Graphic;

class Toggle : public Selectable {
  CG_COMPONENT(Toggle)
 public:
  bool isOn = false;
  Ref<Graphic> graphic;
  UiEvent<bool> onValueChanged;

  // onValueChanged fires only when the value changes.
  void SetIsOn(bool value);
  void SetIsOnWithoutNotify(bool value) { isOn = value; }
  void OnPointerClick() override;
};

}  // namespace cg
