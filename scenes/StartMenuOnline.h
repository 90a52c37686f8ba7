// StartMenuOnline.h -- the online part of the menu scene: the server client, the identity
// driver with the profile card, the registration and login panel, the world leaderboard and the
// news box, each built into a container the menu keeps ready for it.
#pragma once

#include <string>

#include "names/SceneNames.h"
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
  static constexpr const char* regLogPanel = names::kRegLogPanel;
  static inline const std::string registrationName =
      names::Path(names::kRegLogPanel, names::kRegistrationForm, names::kNameInput);
  static inline const std::string registrationOk =
      names::Path(names::kRegLogPanel, names::kRegistrationForm, names::kOkButton);
  static inline const std::string loginName =
      names::Path(names::kRegLogPanel, names::kLoginForm, names::kNameInput);
  static inline const std::string loginGameId =
      names::Path(names::kRegLogPanel, names::kLoginForm, names::kGameIDInput);
  static inline const std::string loginOk =
      names::Path(names::kRegLogPanel, names::kLoginForm, names::kOkButton);
  static inline const std::string warning = names::Path(names::kRegLogPanel, names::kWarningPanel);
  static inline const std::string warningText =
      names::Path(names::kRegLogPanel, names::kWarningPanel, names::kWarningText);
  static inline const std::string blockPanel =
      names::Path(names::kRegLogPanel, names::kRegLogBlockPanel);
  static inline const std::string profileId = names::Path(names::kProfileCard, names::kIdText);
  static inline const std::string profileName = names::Path(names::kProfileCard, names::kNameText);
  static inline const std::string profileScore =
      names::Path(names::kProfileCard, names::kScoreText);
  static inline const std::string profileCopy =
      names::Path(names::kProfileCard, names::kCopyButton);
  static constexpr const char* table = names::kLeaderboard;
  static inline const std::string rows = names::Path(names::kLeaderboard, names::kRows);
  static constexpr const char* news = names::kNews;
  static constexpr const char* newsDriver = names::kVersionControl;  // a root of the scene
  static inline const std::string version = names::Path(names::kNews, names::kVersionText);
  static inline const std::string messageBox = names::Path(names::kNews, names::kMassageBox);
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
