// Button.h -- a clickable widget.
#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace cg {

class Button : public Selectable {
  CG_COMPONENT(Button)
 public:
  UiEvent<> onClick;

  // Fires onClick when interactable; what a player's click does.
  void OnPointerClick() override;
};

}  // namespace cg
