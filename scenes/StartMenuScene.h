// StartMenuScene.h -- the menu scene "StartMenu": where its parts are, for the builders and
// players (bots, tests) that reach into it.
//
// The online part (profile card, leaderboard, registration and login, news) is built into empty
// containers that stand ready in the menu; AddStartMenuBuildStep lets its builder run after the
// menu is built, in the same load, without editing this scene.
#pragma once

#include <functional>
#include <string>

#include "names/SceneNames.h"
#include "platform/core/Scene.h"

namespace cg {

struct StartMenuPaths {
  static inline const std::string screen =
      names::Path(names::kMenuCanvas, names::kMenuScreen);  // hidden while loading
  static inline const std::string buttons =
      names::Path(names::kMenuCanvas, names::kMenuScreen, names::kButsSpace);
  static inline const std::string newBattle =
      names::Path(names::kMenuCanvas, names::kMenuScreen, names::kButsSpace, names::kNewGameButton);
  static inline const std::string continueBattle = names::Path(
      names::kMenuCanvas, names::kMenuScreen, names::kButsSpace, names::kContinueButton);
  static inline const std::string settings = names::Path(names::kMenuCanvas, names::kMenuScreen,
                                                         names::kButsSpace, names::kSettingsButton);
  static inline const std::string quit =
      names::Path(names::kMenuCanvas, names::kMenuScreen, names::kButsSpace, names::kQuitButton);
  static inline const std::string settingsWindow =
      names::Path(names::kMenuCanvas, names::kMenuScreen, names::kSettingsMenu);
  static inline const std::string settingsOk =
      names::Path(names::kMenuCanvas, names::kMenuScreen, names::kSettingsMenu, names::kOkButton);
  static inline const std::string soundVolume = names::Path(
      names::kMenuCanvas, names::kMenuScreen, names::kSettingsMenu, names::kSoundVolume);
  static inline const std::string mute =
      names::Path(names::kMenuCanvas, names::kMenuScreen, names::kSettingsMenu, names::kMuteToggle);
  static inline const std::string money =
      names::Path(names::kMenuCanvas, names::kMenuScreen, names::kMoney);
  static inline const std::string version =
      names::Path(names::kMenuCanvas, names::kMenuScreen, names::kVersion);
  // Empty containers for the online part, laid out and shown; each keeps its rect.
  static inline const std::string profileCard =
      names::Path(names::kMenuCanvas, names::kMenuScreen, names::kProfileCardSlot);
  static inline const std::string leaderboard =
      names::Path(names::kMenuCanvas, names::kMenuScreen, names::kLeaderboardSlot);
  static inline const std::string newsBox =
      names::Path(names::kMenuCanvas, names::kMenuScreen, names::kNewsSlot);
  // Above the buttons and the settings window; the registration panel opens in it.
  static inline const std::string registrationPanel =
      names::Path(names::kMenuCanvas, names::kRegistrationSlot);
  // names::kSceneControl carries StartSceneControl (and the identity driver and profile);
  // names::kNetControl is where the game server client goes (StartMenuButControk::netControl).
  static constexpr const char* sceneControl = names::kSceneControl;
  static constexpr const char* netControl = names::kNetControl;
};

// Runs `step` at the end of every build of "StartMenu", after the menu's own objects exist.
void AddStartMenuBuildStep(std::function<void(Scene&)> step);

}  // namespace cg
