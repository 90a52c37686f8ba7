// StartMenuOnline.h -- the online part of the menu scene: the server client, the identity
// driver with the profile card, the registration and login panel, the world leaderboard and the
// news box, each built into a container the menu keeps ready for it.
#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Text.h"

namespace cg {

// Where the online part goes. Every object must exist; the builders fill them.
struct StartMenuOnlineSlots {
  GameObject* sceneControl = nullptr;  // "SceneControl": gets the driver and the profile
  GameObject* netControl = nullptr;    // gets the game server client
  GameObject* profileCard = nullptr;   // the profile card's container
  GameObject* leaderboard = nullptr;   // the leaderboard's container
  GameObject* newsBox = nullptr;       // the version label and the news box
  GameObject* registration = nullptr;  // above everything: the registration panel
  GameObject* menuButtons = nullptr;   // hidden while the panel is open
  GameObject* scoreField = nullptr;    // likewise
  GameObject* onlineScreen = nullptr;  // holds the card, the board and the news box
  Text* versionLabel = nullptr;        // the menu's version label; none: one in the news box
};

// Object paths below each slot, for tests and the bot.
struct StartMenuOnlinePaths {
  static constexpr const char* regLogPanel = "RegLogPanel";
  static constexpr const char* registrationName = "RegLogPanel/RegistrationForm/NameInput";
  static constexpr const char* registrationOk = "RegLogPanel/RegistrationForm/OkButton";
  static constexpr const char* loginName = "RegLogPanel/LoginForm/NameInput";
  static constexpr const char* loginGameId = "RegLogPanel/LoginForm/GameIDInput";
  static constexpr const char* loginOk = "RegLogPanel/LoginForm/OkButton";
  static constexpr const char* warning = "RegLogPanel/WarningPanel";
  static constexpr const char* warningText = "RegLogPanel/WarningPanel/WarningText";
  static constexpr const char* blockPanel = "RegLogPanel/RegLogBlockPanel";
  static constexpr const char* profileId = "ProfileCard/IdText";
  static constexpr const char* profileName = "ProfileCard/NameText";
  static constexpr const char* profileScore = "ProfileCard/ScoreText";
  static constexpr const char* profileCopy = "ProfileCard/CopyButton";
  static constexpr const char* table = "Leaderboard";
  static constexpr const char* rows = "Leaderboard/Rows";
  static constexpr const char* news = "News";
  static constexpr const char* newsDriver = "VersionControl";  // a root of the scene
  static constexpr const char* version = "News/VersionText";
  static constexpr const char* messageBox = "News/MassageBox";
};

void BuildStartMenuOnline(Scene& scene, const StartMenuOnlineSlots& slots);
// Adds the online part to every build of "StartMenu", into the containers it keeps for it.
void RegisterStartMenuOnline();

// The parts, one file each.
void BuildOnlineProfileCard(GameObject& slot, GameObject& sceneControl);
GameObject& BuildOnlineLeaderboard(GameObject& slot, GameObject& netControl);
void BuildOnlineRegistrationPanel(GameObject& slot, const StartMenuOnlineSlots& slots);
void BuildOnlineNewsBox(GameObject& slot, GameObject& netControl, GameObject& onlineScreen,
                        Text* versionLabel);

}  // namespace cg
