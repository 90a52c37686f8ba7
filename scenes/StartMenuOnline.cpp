// StartMenuOnline.cpp -- puts the online part into the menu's containers: the client on
// "NetControl", the driver and the profile on "SceneControl", then the four panels.
#include "scenes/StartMenuOnline.h"

#include "online/NameInputManager.h"
#include "online/ServerCommunication.h"
#include "platform/core/Log.h"

namespace cg {

void BuildStartMenuOnline(Scene&, const StartMenuOnlineSlots& slots) {
  if (!slots.sceneControl || !slots.netControl || !slots.profileCard || !slots.leaderboard ||
      !slots.newsBox || !slots.registration || !slots.onlineScreen) {
    Log::Error("The menu has no room for the online part; it is left out.");
    return;
  }
  if (!slots.netControl->GetComponent<ServerCommunication>())
    slots.netControl->AddComponent<ServerCommunication>();

  // The panels first: the driver finds them when it starts.
  BuildOnlineProfileCard(*slots.profileCard, *slots.sceneControl);
  GameObject& table = BuildOnlineLeaderboard(*slots.leaderboard, *slots.netControl);
  BuildOnlineRegistrationPanel(*slots.registration, slots);
  BuildOnlineNewsBox(*slots.newsBox, *slots.netControl, *slots.onlineScreen);

  auto& driver = slots.sceneControl->AddComponent<NameInputManager>();
  driver.RegLogPanel = slots.registration->FindChild(StartMenuOnlinePaths::regLogPanel);
  driver.netControl = slots.netControl;
  driver.tableControlObj = &table;
}

}  // namespace cg
