// StartMenuTest.cpp -- the continue button's offer and level, the start level handed to the
// battle through the save, the refresh on request, and the start scene's half second.
#include <gtest/gtest.h>

#include "menus/LoadingManager.h"
#include "menus/StartGame.h"
#include "menus/StartMenuButControk.h"
#include "menus/StartSceneControl.h"
#include "names/SceneNames.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progress/MoneyVisualisation.h"
#include "tests/menus/MenuFixture.h"

namespace cg_test {
namespace {

// Builds the start menu by hand, wires StartMenuButControk to a button, its caption and a level
// label, and checks what the player would see. A test seeds the save first and then steps frames,
// because the controller takes the best score over when it refreshes and not when the save
// changes. StartGame and ContinueGame write the chosen start level back into that save before the
// scene loads, so the tests read it there. The last test drives StartGame, the start scene's
// timer, in the same kind of world.
struct Menu : MenuScene {
  Menu() {
    GameObject& loading = scene->CreateObject(names::kSceneLoading);
    loader = &loading.AddComponent<LoadingManager>();
    GameObject& buttons = scene->CreateObject(names::kButsSpace);
    GameObject& cont = buttons.AddChild(names::kContinueButton);
    auto& button = cont.AddComponent<Button>();
    caption = &cont.AddChild(names::kText).AddComponent<Text>();
    // Three different channels, so a change to more than the alpha would show in the blue check
    // below.
    caption->color = Color(0.2f, 0.4f, 0.6f, 1.0f);
    level = &cont.AddChild("ContinueLevl").AddComponent<Text>();
    menu = &buttons.AddComponent<StartMenuButControk>();
    menu->sceneName = "Next";
    menu->SceneLoading = &loading;
    menu->ContinueBut = &button;
    menu->ContinueButTextComponent = caption;
    menu->ContinueLevl = level;
  }
  void WithBest(int best) {
    Save([best](GameData& g) { g.playerData->BestLockLevelScore = best; });
  }
  LoadingManager* loader = nullptr;
  StartMenuButControk* menu = nullptr;
  Text* caption = nullptr;
  Text* level = nullptr;
};

TEST(StartMenuTest, ContinueIsOfferedFromFiveAtTheLastSavePoint) {
  struct Case {
    int best;
    bool offered;
    int continueLvl;
    const char* label;
  };
  // The best is rounded down with a step that grows with it: 49 drops by tens to 40 and 1444 by
  // hundreds to 1400, while 5 stays as it is. The pair 4 and 5 fixes the limit of the offer.
  const Case cases[] = {{0, false, 0, ""},
                        {4, false, 0, ""},
                        {5, true, 5, "(Lvl: 5)"},
                        {49, true, 40, "(Lvl: 40)"},
                        {57, true, 50, "(Lvl: 50)"},
                        {1444, true, 1400, "(Lvl: 1400)"},
                        {10500, true, 10000, "(Lvl: 10000)"}};
  for (const Case& c : cases) {
    SCOPED_TRACE("best " + std::to_string(c.best));
    Menu m;
    m.WithBest(c.best);
    m.Step();
    EXPECT_EQ(m.menu->ContinueBut->interactable, c.offered);
    EXPECT_FLOAT_EQ(m.caption->color.a, c.offered ? 1.0f : 0.5f);
    EXPECT_FLOAT_EQ(m.caption->color.b, 0.6f) << "only the alpha changes";
    EXPECT_EQ(m.level->text, c.label);
    // For rows without an offer the table's level is a mere filler, so it is not compared.
    if (c.offered) {
      EXPECT_EQ(m.menu->continueLvl, c.continueLvl);
    }
    EXPECT_FALSE(m.menu->updateSets);
  }
}

TEST(StartMenuTest, TheButtonRefreshesOnlyWhenTheRefresherAsks) {
  Menu m;
  auto& refresher = m.scene->CreateObject(names::kSceneControl).AddComponent<StartSceneControl>();
  refresher.startMenuButControk = m.menu;
  m.WithBest(4);
  // Lets the first refresh run out on both objects. A request still standing when the new score is
  // saved would spoil the check that nothing changes unasked.
  m.Step(2);
  ASSERT_FALSE(refresher.updateSets);
  m.WithBest(120);  // a login brought a better score
  m.Step(3);
  EXPECT_EQ(m.level->text, "") << "no request, no refresh";
  refresher.updateSets = true;
  m.Step(2);  // relayed on one frame, acted on by the next at the latest
  EXPECT_EQ(m.level->text, "(Lvl: 100)");
}

TEST(StartMenuTest, NewBattleStartsAtZeroKeepingTheBestAndContinueAtTheSavePoint) {
  Menu m;
  m.WithBest(1444);
  // A start level other than zero, so that the zero found after StartGame must have been written
  // by it.
  m.Save([](GameData& g) { g.playerData->StartLockLevelScore = 700; });
  m.Step();
  m.menu->StartGame();
  EXPECT_EQ(m.Saved()->playerData->StartLockLevelScore, 0);
  EXPECT_EQ(m.Saved()->playerData->BestLockLevelScore, 1444);
  // The load must be under way here, or the second choice below would test nothing.
  ASSERT_TRUE(m.loader->loading());
  m.menu->ContinueGame();  // a second choice while the first loads changes nothing
  EXPECT_EQ(m.Saved()->playerData->StartLockLevelScore, 0);
  m.Step(6);
  EXPECT_EQ(m.world.activeScene()->name(), "Next");

  // The first menu has already given way to the next scene, so continuing needs a world of its
  // own.
  Menu again;
  again.WithBest(1444);
  again.Step();
  again.menu->ContinueGame();
  EXPECT_EQ(again.Saved()->playerData->StartLockLevelScore, 1400);
}

TEST(StartMenuTest, MaintenanceOperationsWithoutTheServerClientSendNothingAndSaySo) {
  Menu m;
  m.Step();
  // Begun after the first frame, so the count of three covers the three calls and no start-up
  // lines.
  LogCapture log;
  m.menu->AddData();
  m.menu->GetList();
  m.menu->Test();
  EXPECT_EQ(log.Count(LogLevel::Error), 3u);
  EXPECT_TRUE(log.Contains("ServerCommunication not found: AddData"));
  std::size_t n = 0;
  const SampleAccount* accounts = SampleAccounts(&n);
  ASSERT_EQ(n, 12u);
  EXPECT_EQ(accounts[0].score, 10);
  EXPECT_EQ(accounts[11].score, 2000);
}

TEST(StartGameTest, ShowsZeroPercentThenLoadsTheMenuAfterHalfASecond) {
  MenuScene m;
  GameObject& loading = m.scene->CreateObject(names::kSceneLoading);
  loading.AddComponent<LoadingManager>();
  auto& label = m.scene->CreateObject("LoadingText").AddComponent<Text>();
  auto& start = m.scene->CreateObject("StartGame").AddComponent<StartGame>();
  start.sceneName = "Next";
  start.SceneLoading = &loading;
  start.loadingText = &label;
  const double dt = 0.125;  // exact in binary: the half second falls on a frame
  // The wait counts from this frame: four more make 4 x 0.125 = 0.5, which is not yet over the
  // limit, and a fifth makes 0.625, which is.
  m.Step(1, dt);
  EXPECT_EQ(label.text, "Loading: 0%");
  m.Step(4, dt);  // exactly 0.5 s since the start: not yet more than half a second
  EXPECT_FALSE(start.stepDone);
  m.Step(1, dt);
  EXPECT_TRUE(start.stepDone);
  m.Step(6, dt);
  EXPECT_EQ(m.world.activeScene()->name(), "Next");
}

}  // namespace
}  // namespace cg_test
