// SettingsButtsControl.h -- the button that opens the settings window over the menu.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

namespace cg {

class SettingsButtsControl : public Behaviour {
  CG_COMPONENT(SettingsButtsControl)
 public:
  Ref<GameObject> ButsSpaceGO;
  Ref<GameObject> ProfileTableMassageConteiner;  // not read
  Ref<GameObject> settingsMenuGO;
  Ref<Button> settingsButton;  // on this object

  void Start() override;
  void OnSettingsButtonClicked();
};

}  // namespace cg
