// GraphicWindowControl.h -- the settings window: graphics level, frame-rate cap, frame counter,
// sound volume and mute, and OK, which applies and saves what is shown.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Toggle.h"

namespace cg {

class SaveLoadData;
class SettingsControl;

class GraphicWindowControl : public Behaviour {
  CG_COMPONENT(GraphicWindowControl)
 public:
  Ref<GameObject> ButsSpaceGO;                   // the menu's buttons
  Ref<GameObject> ProfileTableMassageConteiner;  // not read
  Ref<GameObject> settingsMenu;                  // the window
  Ref<Dropdown> graphicQuality;
  Ref<Dropdown> fpsMax;
  Ref<Toggle> fpsToggle;
  Ref<Dropdown> soundVolume;  // the master volume steps, as percentages
  Ref<Toggle> muteToggle;
  Ref<Button> okButton;
  bool stepDone = false;
  Ref<SaveLoadData> saveLoadData;
  Ref<SettingsControl> settingsControl;

  void Start() override;
  void Update() override;

  void OnOKButtonClicked();

  // Selects option `index`; an index the dropdown does not have is logged and changes nothing.
  static void SelectOption(Dropdown& dropdown, int index);
};

}  // namespace cg
