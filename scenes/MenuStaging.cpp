// MenuStaging.cpp -- the menu's panels filled and opened as the server's answers fill them.
#include "scenes/MenuStaging.h"

#include <string>

#include "names/SceneNames.h"
#include "online/MessagePanel.h"
#include "online/ProfileControl.h"
#include "online/RegLogControl.h"
#include "online/TableControl.h"
#include "persistence/SaveLoadData.h"
#include "platform/core/Log.h"
#include "platform/ui/UiTest.h"
#include "scenes/StartMenuOnline.h"
#include "scenes/StartMenuScene.h"

namespace cg {

namespace {

// Null when the settings object or its SaveLoadData is absent, so both callers test the result
// before they load.
SaveLoadData* Saves(Scene& scene) {
  GameObject* g = scene.Find(names::Path(names::kGameSetttings, names::kGameSaveLoad));
  return g ? g->GetComponent<SaveLoadData>() : nullptr;
}

// Finds the object at the path `slot`, then `below` inside it; null when either step fails. The
// callers look up their own component on the result.
GameObject* Slot(Scene& scene, const std::string& slot, const char* below) {
  GameObject* g = scene.Find(slot);
  return g ? g->FindChild(below) : nullptr;
}

}  // namespace

void MenuStaging::SeedVeteran() {
  SaveLoadData* saves = Saves(scene_);
  if (!saves) return;
  // The save is loaded, changed in five fields and written back, so the rest keeps what was
  // loaded.
  auto gameData = saves->LoadGameData();
  gameData->settingsData->GraphicLevel = 3;
  gameData->playerData->UserName = "Longestname1234";
  gameData->playerData->ID = 12345678;
  gameData->playerData->BestLockLevelScore = 1234;
  gameData->playerData->shopAndMoney->Money = 987654321098.0;
  saves->SaveGameData(gameData);
}

void MenuStaging::ServerAnswered() {
  SaveLoadData* saves = Saves(scene_);
  GameObject* control = scene_.Find(StartMenuPaths::sceneControl);
  auto* profile = control ? control->GetComponent<ProfileControl>() : nullptr;
  // The profile is read from the save, so SeedVeteran has to run first if the veteran's figures
  // are to show. Without a save or a profile this step is skipped and the leaderboard is still
  // filled.
  if (saves && profile) profile->UpdateProfile(*saves->LoadGameData());
  if (GameObject* board = Slot(scene_, StartMenuPaths::leaderboard, StartMenuOnlinePaths::table)) {
    board->SetActive(true);
    if (auto* table = board->GetComponent<TableControl>()) {
      // Old rows go first, so a second call does not add eleven more below them.
      table->DeleteAllRows();
      // Scores fall as ranks rise: rank 1 is "Longestname1001" with 9999998, rank 10
      // "Longestname1010" with 9999989. Each name has 15 characters, the upper limit that
      // OpenRegistration's warning states.
      for (int rank = 1; rank <= 10; ++rank)
        table->AddScoreRow(rank, "Longestname" + std::to_string(1000 + rank), 9999999 - rank,
                           false);
      // Name and score repeat those SeedVeteran saves, so this row and the profile agree.
      table->AddScoreRow(123456, "Longestname1234", 1234, true);
    }
  }
  GameObject* driver = scene_.Find(StartMenuOnlinePaths::newsDriver);
  auto* news = driver ? driver->GetComponent<MessagePanel>() : nullptr;
  // Component and box pointer are both tested, because the lines below go through the pointer.
  if (!news || !news->massageBoxGO) {
    Log::Warning("MenuStaging: no news box in the menu");
    return;
  }
  news->massageBoxGO->SetActive(true);
  news->SetMessage("#335533", 18, "A new version is out", "#101010", 16,
                   "Version 1.1 brings night battles, a sharper radar and a new store page. "
                   "Update from your store. Update from your store. Update from your store.");
}

void MenuStaging::OpenRegistration() {
  GameObject* panel =
      Slot(scene_, StartMenuPaths::registrationPanel, StartMenuOnlinePaths::regLogPanel);
  auto* control = panel ? panel->GetComponent<RegLogControl>() : nullptr;
  // A menu without the panel is left as it is, with no log entry; CloseRegistration does likewise.
  if (!control) return;
  control->OpenRegLogPanel();
  control->PrintWarninMessage("The name must be 5 to 15 letters or digits long.");
}

void MenuStaging::CloseRegistration() {
  GameObject* panel =
      Slot(scene_, StartMenuPaths::registrationPanel, StartMenuOnlinePaths::regLogPanel);
  if (auto* control = panel ? panel->GetComponent<RegLogControl>() : nullptr)
    control->CloseRegLogPanel();
}

bool MenuStaging::Press(const std::string& path) {
  return ui::Press(scene_, path);
}

}  // namespace cg
