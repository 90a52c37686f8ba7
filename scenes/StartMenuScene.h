// StartMenuScene.h -- the menu scene "StartMenu": where its parts are, for the builders and
// players (bots, tests) that reach into it.
//
// The online part (profile card, leaderboard, registration and login, news) is built into empty
// containers that stand ready in the menu; AddStartMenuBuildStep lets its builder run after the
// menu is built, in the same load, without editing this scene.
#pragma once

#include <functional>

#include "platform/core/Scene.h"

namespace cg {

struct StartMenuPaths {
  static constexpr const char* screen = "MenuCanvas/MenuScreen";  // hidden while loading
  static constexpr const char* buttons = "MenuCanvas/MenuScreen/ButsSpace";
  static constexpr const char* newBattle = "MenuCanvas/MenuScreen/ButsSpace/NewGameButton";
  static constexpr const char* continueBattle = "MenuCanvas/MenuScreen/ButsSpace/ContinueButton";
  static constexpr const char* settings = "MenuCanvas/MenuScreen/ButsSpace/SettingsButton";
  static constexpr const char* quit = "MenuCanvas/MenuScreen/ButsSpace/QuitButton";
  static constexpr const char* settingsWindow = "MenuCanvas/MenuScreen/SettingsMenu";
  static constexpr const char* settingsOk = "MenuCanvas/MenuScreen/SettingsMenu/OkButton";
  static constexpr const char* soundVolume = "MenuCanvas/MenuScreen/SettingsMenu/SoundVolume";
  static constexpr const char* mute = "MenuCanvas/MenuScreen/SettingsMenu/MuteToggle";
  static constexpr const char* money = "MenuCanvas/MenuScreen/Money";
  // Empty containers for the online part, laid out and shown; each keeps its rect.
  static constexpr const char* profileCard = "MenuCanvas/MenuScreen/ProfileCardSlot";
  static constexpr const char* leaderboard = "MenuCanvas/MenuScreen/LeaderboardSlot";
  static constexpr const char* newsBox = "MenuCanvas/MenuScreen/NewsSlot";
  // Above the buttons and the settings window; the registration panel opens in it.
  static constexpr const char* registrationPanel = "MenuCanvas/RegistrationSlot";
  // "SceneControl" carries StartSceneControl (and the identity driver and profile);
  // "NetControl" is where the game server client goes (StartMenuButControk::netControl).
  static constexpr const char* sceneControl = "SceneControl";
  static constexpr const char* netControl = "NetControl";
};

// Runs `step` at the end of every build of "StartMenu", after the menu's own objects exist.
void AddStartMenuBuildStep(std::function<void(Scene&)> step);

}  // namespace cg
