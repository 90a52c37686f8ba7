// GameActionsButtonsTest.cpp -- the battle screen's button handlers around the controller.
#include <gtest/gtest.h>

#include "battle/ButtonsActions.h"
#include "battle/GameActions.h"
#include "names/SceneNames.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"

namespace cg_test {
namespace {

using namespace cg;

// Presses the battle screen's buttons by calling their handlers, with a real GameActions on the
// game master. Pause and Store swap the screen parts for a panel and set the time scale to 0;
// BackToGame and CloseStore undo that. The tests read the result from the active flags of the
// panels and from the global time scale, which TearDown restores.
struct ButtonsTest : ::testing::Test {
  World world;
  Scene* scene = nullptr;
  ButtonsActions* buttons = nullptr;
  GameObject* screen = nullptr;
  GameObject* pause = nullptr;
  GameObject* store = nullptr;
  Text* money = nullptr;

  void SetUp() override {
    // Muting does not hide lines from LogCapture, which the tests below rely on.
    Log::SetMuted(true);
    scene = &world.CreateActiveScene(names::kMainScene);
    scene->CreateObject(names::kGameMaster).AddComponent<GameActions>();
    GameObject& ui = scene->CreateObject(names::kScreenArea);
    buttons = &ui.AddComponent<ButtonsActions>();
    screen = &ui.AddChild(names::kMainScreenParts);
    pause = &ui.AddChild(names::kPausePanel);
    store = &ui.AddChild(names::kStorePanel);
    // Both panels start hidden, so a panel found active was opened by a handler.
    pause->SetActive(false);
    store->SetActive(false);
    money = &ui.AddChild("MoneyChange").AddComponent<Text>();
    // An uneven colour with full alpha shows whether a handler changes the alpha alone.
    money->color = Color(0.1f, 0.9f, 0.2f, 1.0f);
    buttons->ScreenParts = screen;
    buttons->PausePanel = pause;
    buttons->StorePanel = store;
    buttons->moneyChangeText = money;
    // The first frame lets the buttons find the controller, so the references above must be set by
    // then.
    world.Step(0.02);
  }
  // The time scale is static; a test that ended while paused would freeze the ones after it.
  void TearDown() override { Time::SetTimeScale(1); }
};

TEST_F(ButtonsTest, PauseAndStoreStopTheBattleAndBackResumesIt) {
  EXPECT_TRUE(buttons->AllRight);
  buttons->Pause();
  EXPECT_TRUE(pause->activeSelf());
  EXPECT_FALSE(screen->activeSelf());
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
  buttons->BackToGame();
  EXPECT_FALSE(pause->activeSelf());
  EXPECT_TRUE(screen->activeSelf());
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FLOAT_EQ(money->color.a, 0.0f);  // colour kept, alpha 0
  EXPECT_FLOAT_EQ(money->color.g, 0.9f);

  buttons->Store();
  EXPECT_TRUE(store->activeSelf());
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
  buttons->CloseStore();
  EXPECT_FALSE(store->activeSelf());
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(ButtonsTest, MenuWithoutTheSceneLoaderFallsBackToTheEngineAndSaysSo) {
  LogCapture log;
  buttons->Pause();
  buttons->GameMenu();
  EXPECT_TRUE(
      log.Contains(LogLevel::Warning, "LoadingManager not found; loading StartMenu directly."));
  // Leaving for the menu also closes the panel and restarts time, even on the fallback path.
  EXPECT_FALSE(pause->activeSelf());
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(ButtonsTest, WithoutTheControllerTheButtonsStayPassive) {
  // A second world without a game master; the fixture's own world has one.
  World w;
  LogCapture log;
  Scene& s = w.CreateActiveScene(names::kMainScene);
  auto& b = s.CreateObject(names::kScreenArea).AddComponent<ButtonsActions>();
  w.Step(0.02);
  EXPECT_FALSE(b.AllRight);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "GameMaster object not found."));
  // Nothing to compare here: the call only has to return without a controller behind it.
  b.Fire();
}

}  // namespace
}  // namespace cg_test
