// GameExit.h -- the Escape key (the device's back button): in the menu it quits the
// application; in a battle it opens the pause panel and, pressed again, closes it, since desktop
// players press Escape to pause and a battle lost to one key press is lost for good.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace cg {

class ButtonsActions;

class GameExit : public Behaviour {
  CG_COMPONENT(GameExit)
 public:
  // The battle screen's buttons, found at start; none in the menu, where Escape quits.
  Ref<ButtonsActions> battleButtons;

  void Start() override;
  void AppExit();
  void Update() override;
};

}  // namespace cg
