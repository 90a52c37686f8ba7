// SettingsButtsControl.cpp -- the window takes the buttons' place.
#include "menus/SettingsButtsControl.h"

#include "platform/core/Log.h"

namespace cg {

// A click on this object's button hides the menu's buttons and shows the settings window;
// GraphicWindowControl's OK does the reverse.
CG_REFLECT(SettingsButtsControl, CG_FIELD(ButsSpaceGO), CG_FIELD(ProfileTableMassageConteiner),
           CG_FIELD(settingsMenuGO), CG_FIELD(settingsButton), CG_OP(OnSettingsButtonClicked))

void SettingsButtsControl::Start() {
  settingsButton = gameObject().GetComponent<Button>();
  if (!settingsButton) {
    Log::Error("Button not found on " + gameObject().name());
    // Without a button there is nothing to listen to, and the window cannot be opened by a click
    // here.
    return;
  }
  settingsButton->onClick.AddListener([this] { OnSettingsButtonClicked(); });
}

void SettingsButtsControl::OnSettingsButtonClicked() {
  if (ButsSpaceGO) ButsSpaceGO->SetActive(false);
  if (settingsMenuGO) settingsMenuGO->SetActive(true);
}

}  // namespace cg
