// MenuFlowTest.cpp -- the whole road through the scenes headless, pressed through the UI as a
// player presses: start scene, menu, a continued battle, back to the menu, a new battle; and the
// bot taking the same road on its own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "battle/BattleReport.h"
#include "bot/BattleBot.h"
#include "names/SceneNames.h"
#include "persistence/GameData.h"
#include "persistence/SaveLoadData.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/io/TempFolder.h"
#include "platform/render/QualitySettings.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTest.h"
#include "progress/SolveScoreAndSaving.h"
#include "scenes/Scenes.h"
#include "scenes/StartMenuScene.h"

namespace {

using namespace cg;

struct Game {
  ScreenState savedScreen = Screen::State();
  QualityState savedQuality = QualitySettings::State();
  TempFolder data;  // outlives the world
  ScriptedInput input;
  World world;
  SceneManager scenes{world};

  explicit Game(const char* tag)
      : data(std::string("cg-menu-flow-") + tag, TempFolder::Use::AsDataFolder) {
    // The menu's online part must find no server: a game server running on this machine would
    // open its registration panel over the buttons (and gain test players).
    ::setenv("CAPITALGUARD_SERVER_URL", "http://127.0.0.1:1", 1);
    RegisterAllScenes();
    InstallInput(world, &input);
    InstallUi(world);
    InstallAudio(world, nullptr);
    EXPECT_TRUE(scenes.LoadSceneNow(names::kStartScene));
  }
  ~Game() {
    UninstallAudio(world);
    EventSystem::Instance().Uninstall(world);
    UninstallInput(world);
    Screen::State() = savedScreen;
    QualitySettings::State() = savedQuality;
    ::unsetenv("CAPITALGUARD_SERVER_URL");
  }

  Scene& scene() { return *world.activeScene(); }
  SaveLoadData& saves() {
    return *scene()
                .Find(names::Path(names::kGameSetttings, names::kGameSaveLoad))
                ->GetComponent<SaveLoadData>();
  }
  // Frames until the named scene is active; false after `limit`.
  bool StepUntilScene(const std::string& name, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
      if (world.activeScene()->name() == name) return true;
      world.Step(1.0 / 60.0);
    }
    return world.activeScene()->name() == name;
  }
  void Step(int frames) {
    for (int i = 0; i < frames; ++i)
      world.Step(1.0 / 60.0);
  }
  int BattleLevel() {
    return scene().Find(names::kGameMaster)->GetComponent<SolveScoreAndSaving>()->LockLevelScore;
  }
};

TEST(MenuFlowTest, StartSceneMenuBattleAndBackThroughTheButtons) {
  Game g("buttons");
  // A player who once reached level 57: the menu offers to continue from 50.
  std::shared_ptr<GameData> before = g.saves().LoadGameData();
  before->playerData->BestLockLevelScore = 57;
  g.saves().SaveGameData(before);

  ASSERT_TRUE(g.StepUntilScene(names::kStartMenu, 120)) << "the start scene moves on by itself";
  g.Step(2);
  Text* level = g.scene().Find("ContinueButton/ContinueLevl")->GetComponent<Text>();
  EXPECT_EQ(level->text, "(Lvl: 50)");
  ASSERT_TRUE(ui::Press(g.scene(), StartMenuPaths::continueBattle));
  EXPECT_NE(g.scene().Find(names::Path(names::kSceneLoading, names::kLoadingScreen)), nullptr)
      << "loading shows at once";
  ASSERT_TRUE(g.StepUntilScene(names::kMainScene));
  EXPECT_EQ(g.saves().LoadGameData()->playerData->StartLockLevelScore, 50);
  g.Step(3);
  EXPECT_EQ(g.BattleLevel(), 50);

  g.Step(120);
  ASSERT_TRUE(ui::Press(g.scene(), names::kPauseButton));
  g.Step(1);
  ASSERT_TRUE(ui::Press(g.scene(), names::Path(names::kPausePanel, names::kMenuButton)));
  ASSERT_TRUE(g.StepUntilScene(names::kStartMenu));
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f) << "the menu is not left paused";

  g.Step(2);
  ASSERT_TRUE(ui::Press(g.scene(), StartMenuPaths::newBattle));
  ASSERT_TRUE(g.StepUntilScene(names::kMainScene));
  g.Step(3);
  EXPECT_EQ(g.BattleLevel(), 0);
  std::shared_ptr<GameData> after = g.saves().LoadGameData();
  EXPECT_EQ(after->playerData->StartLockLevelScore, 0);
  EXPECT_GE(after->playerData->BestLockLevelScore, 57) << "a new battle keeps the best";

  // Restart reloads the battle through the loader too (the briefing of a battle from level 0
  // is closed first).
  g.Step(90);
  ASSERT_TRUE(ui::Press(g.scene(), "Briefing/BriefingPanel/CloseButton"));
  g.Step(2);
  ASSERT_TRUE(ui::Press(g.scene(), names::kPauseButton));
  g.Step(1);
  const Scene* first = &g.scene();
  ASSERT_TRUE(ui::Press(g.scene(), "PausePanel/RestartButton"));
  g.Step(10);
  EXPECT_NE(&g.scene(), first);
  EXPECT_EQ(g.scene().name(), names::kMainScene);
}

TEST(MenuFlowTest, TheBotGoesFromTheStartSceneToABattleAndBackToTheMenu) {
  Log::SetMuted(true);
  Game g("bot");
  BeginBattleReport(g.world);
  StartBattleBot(g.world, 5.0);
  for (int i = 0; i < 60 * 16; ++i)
    g.world.Step(1.0 / 60.0);
  const int battles = RunningBattleBot()->battlesStarted();
  StopBattleBot();
  Log::SetMuted(false);
  const nlohmann::json report = nlohmann::json::parse(BattleReportJson());
  const std::vector<std::string> scenes = report["scenes"];
  ASSERT_GE(scenes.size(), 5u);
  EXPECT_EQ(scenes[0], "StartScene");
  EXPECT_EQ(scenes[1], "StartMenu");
  EXPECT_EQ(scenes[2], "MainScene");
  EXPECT_EQ(scenes[3], "StartMenu");
  EXPECT_EQ(scenes[4], "MainScene");
  EXPECT_GE(battles, 2);
}

}  // namespace
