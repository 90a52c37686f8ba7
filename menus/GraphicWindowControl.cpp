// GraphicWindowControl.cpp -- the window shows the saved settings and writes back what it shows.
#include "menus/GraphicWindowControl.h"

#include <cmath>
#include <iterator>
#include <string>

#include "menus/FPSControl.h"
#include "menus/SettingsControl.h"
#include "persistence/GameData.h"
#include "persistence/SaveAccess.h"
#include "persistence/SaveLoadData.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace cg {

// Carries settings from the save to the window's controls and back. Start looks up the save
// manager and SettingsControl and fills the dropdowns; the first Update then selects the saved
// values, once. OK copies the controls into the loaded save, passes the results to
// SettingsControl, saves, and swaps the window for the menu's buttons.
CG_REFLECT(GraphicWindowControl, CG_FIELD(ButsSpaceGO), CG_FIELD(ProfileTableMassageConteiner),
           CG_FIELD(settingsMenu), CG_FIELD(graphicQuality), CG_FIELD(fpsMax), CG_FIELD(fpsToggle),
           CG_FIELD(soundVolume), CG_FIELD(muteToggle), CG_FIELD(okButton), CG_FIELD(stepDone),
           CG_FIELD(saveLoadData), CG_FIELD(settingsControl), CG_OP(OnOKButtonClicked))

void GraphicWindowControl::Start() {
  saveLoadData = FindSaveManager(gameObject());
  GameObject* settings = scene().Find("GameSetttings");
  GameObject* control = settings ? settings->FindChild("SettingsControl") : nullptr;
  settingsControl = control ? control->GetComponent<SettingsControl>() : nullptr;
  if (!settingsControl) Log::Error("SettingsControl not found on GameSetttings/SettingsControl.");
  if (Button* ok = okButton.get()) ok->onClick.AddListener([this] { OnOKButtonClicked(); });
  // The lists must be filled before the first Update, because SelectOption rejects an index beyond
  // the options present.
  if (Dropdown* quality = graphicQuality.get()) {
    quality->ClearOptions();
    std::vector<std::string> names;
    // The position in this list is what gets saved as GraphicLevel, so reordering the rows changes
    // what existing saves mean. MaxFps depends on the order of kFrameRateCaps in the same way.
    for (const GraphicLevelRow& row : kGraphicLevels)
      names.emplace_back(row.name);
    quality->AddOptions(names);
  }
  if (Dropdown* fps = fpsMax.get()) {
    fps->ClearOptions();
    std::vector<std::string> caps;
    for (int cap : kFrameRateCaps)
      caps.push_back(std::to_string(cap));
    fps->AddOptions(caps);
  }
  if (Dropdown* volume = soundVolume.get()) {
    volume->ClearOptions();
    std::vector<std::string> steps;
    // Rounding, not truncating, keeps a float product just under a whole number from losing a
    // percent: 0.7 reads "70%".
    for (float step : kVolumeSteps)
      steps.push_back(std::to_string(static_cast<int>(std::lround(step * 100.0f))) + "%");
    volume->AddOptions(steps);
  }
}

void GraphicWindowControl::SelectOption(Dropdown& dropdown, int index) {
  if (index < 0 || index >= static_cast<int>(dropdown.options.size())) {
    Log::Error("Invalid option index: " + std::to_string(index));
    return;
  }
  dropdown.SetValue(index);
  dropdown.RefreshShownValue();
}

void GraphicWindowControl::Update() {
  if (stepDone) return;
  // Set before the load, so a failed load is not retried, and later frames do not overwrite what
  // the player has picked.
  stepDone = true;
  if (!saveLoadData) return;
  std::shared_ptr<GameData> gameData = LoadGameDataLogged(*saveLoadData);
  if (!gameData || !gameData->settingsData) return;
  const SettingsData& s = *gameData->settingsData;
  if (Dropdown* quality = graphicQuality.get()) SelectOption(*quality, s.GraphicLevel);
  if (Dropdown* fps = fpsMax.get()) SelectOption(*fps, s.MaxFps);
  if (Toggle* toggle = fpsToggle.get()) toggle->SetIsOn(s.FpsOn);
  // The save holds the volume itself, not a list position, so it is turned into a step index here
  // and back through kVolumeSteps on OK.
  if (Dropdown* volume = soundVolume.get()) SelectOption(*volume, VolumeStepIndex(s.MasterVolume));
  if (Toggle* mute = muteToggle.get()) mute->SetIsOn(s.Mute);
}

void GraphicWindowControl::OnOKButtonClicked() {
  if (saveLoadData) {
    std::shared_ptr<GameData> gameData = LoadGameDataLogged(*saveLoadData);
    if (gameData && gameData->settingsData) {
      SettingsData& s = *gameData->settingsData;
      // A control that is not wired leaves its saved value as loaded, and that value is still
      // applied and saved below.
      if (graphicQuality) s.GraphicLevel = graphicQuality->value;
      if (fpsMax) s.MaxFps = fpsMax->value;
      if (fpsToggle) s.FpsOn = fpsToggle->isOn;
      if (soundVolume && soundVolume->value >= 0 &&
          soundVolume->value < static_cast<int>(std::size(kVolumeSteps)))
        s.MasterVolume = kVolumeSteps[soundVolume->value];
      if (muteToggle) s.Mute = muteToggle->isOn;
      // Without SettingsControl the choices are still saved, just not applied here.
      if (settingsControl) {
        settingsControl->GraphicQuality(s.GraphicLevel);
        settingsControl->MaxFPS(s.MaxFps);
        settingsControl->ShowFPS(s.FpsOn);
        settingsControl->MasterVolume(s.MasterVolume);
        settingsControl->MuteSound(s.Mute);
      }
      SaveGameDataLogged(*saveLoadData, gameData);
    }
  }
  // The window closes even when the save could not be loaded; the choices are then neither applied
  // nor kept.
  if (settingsMenu) settingsMenu->SetActive(false);
  if (ButsSpaceGO) ButsSpaceGO->SetActive(true);
}

}  // namespace cg
