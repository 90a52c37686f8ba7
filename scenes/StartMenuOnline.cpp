// StartMenuOnline.cpp -- puts the online part into the menu's containers: the client on
// "NetControl", the driver and the profile on "SceneControl", then the four panels.
#include "scenes/StartMenuOnline.h"

#include "menus/StartMenuButControk.h"
#include "online/NameInputManager.h"
#include "online/ServerCommunication.h"
#include "platform/core/Log.h"
#include "scenes/StartMenuScene.h"

namespace cg {

// Hooks the online part into the start menu and wires its pieces together. Registration adds
// BuildIntoMenu as a build step; that step looks up the menu's containers by path, collects them
// in the slots and passes them to BuildStartMenuOnline. The panels are built into those slots
// first, then the driver is given what they created. Last, the menu's own control is pointed at
// the finished board.
void BuildStartMenuOnline(Scene&, const StartMenuOnlineSlots& slots) {
  // Checked before anything is added, so a missing container never leaves a half-built online
  // part. A null versionLabel passes, because the news box then makes its own.
  if (!slots.sceneControl || !slots.netControl || !slots.profileCard || !slots.leaderboard ||
      !slots.newsBox || !slots.registration || !slots.onlineScreen) {
    Log::Error("The menu has no room for the online part; it is left out.");
    return;
  }
  // Keeps a client that is already there instead of adding a second one.
  if (!slots.netControl->GetComponent<ServerCommunication>())
    slots.netControl->AddComponent<ServerCommunication>();

  // The panels first: the driver finds them when it starts.
  BuildOnlineProfileCard(*slots.profileCard, *slots.sceneControl);
  GameObject& table = BuildOnlineLeaderboard(*slots.leaderboard, *slots.netControl);
  BuildOnlineRegistrationPanel(*slots.registration, slots);
  BuildOnlineNewsBox(*slots.newsBox, *slots.netControl, *slots.onlineScreen, slots.versionLabel);

  auto& driver = slots.sceneControl->AddComponent<NameInputManager>();
  // Found by path under the slot, so this must come after the registration panel is built.
  driver.RegLogPanel = slots.registration->FindChild(StartMenuOnlinePaths::regLogPanel);
  driver.netControl = slots.netControl;
  driver.tableControlObj = &table;
}

}  // namespace cg

namespace cg {

namespace {

GameObject* Below(Scene& scene, std::string_view path) {
  GameObject* g = scene.Find(path);
  // Logs and carries on, so one build reports every missing container, not just the first.
  if (!g) Log::Error("Target object not found: " + std::string(path));
  return g;
}

void BuildIntoMenu(Scene& scene) {
  StartMenuOnlineSlots slots;
  slots.sceneControl = Below(scene, StartMenuPaths::sceneControl);
  slots.netControl = Below(scene, StartMenuPaths::netControl);
  slots.profileCard = Below(scene, StartMenuPaths::profileCard);
  slots.leaderboard = Below(scene, StartMenuPaths::leaderboard);
  slots.newsBox = Below(scene, StartMenuPaths::newsBox);
  slots.registration = Below(scene, StartMenuPaths::registrationPanel);
  slots.menuButtons = Below(scene, StartMenuPaths::buttons);
  slots.scoreField = Below(scene, StartMenuPaths::money);
  slots.onlineScreen = Below(scene, StartMenuPaths::screen);
  // Looked up directly, not through Below, because a menu without this label is no error.
  if (GameObject* version = scene.Find(StartMenuPaths::version))
    slots.versionLabel = version->GetComponent<Text>();
  BuildStartMenuOnline(scene, slots);
  // The start menu's maintenance operations reach the board where it now stands.
  if (slots.menuButtons && slots.leaderboard)
    if (auto* menu = slots.menuButtons->GetComponent<StartMenuButControk>())
      menu->tableControlObj = slots.leaderboard->FindChild(StartMenuOnlinePaths::table);
}

}  // namespace

void RegisterStartMenuOnline() {
  // A static local is initialised once, so calling this again does not add the step twice and
  // build two boards into one menu.
  static const bool added = [] {
    AddStartMenuBuildStep(BuildIntoMenu);
    return true;
  }();
  (void)added;
}

}  // namespace cg
