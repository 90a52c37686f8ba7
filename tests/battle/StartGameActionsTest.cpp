// StartGameActionsTest.cpp -- the battle start: briefing below 26, waves, look control, the
// enemy-side text.
#include <gtest/gtest.h>

#include "battle/BriefingController.h"
#include "battle/EnemyActions.h"
#include "battle/GameExit.h"
#include "battle/StartGameActions.h"
#include "names/SceneNames.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "presentation/FirstPersonCamera.h"
#include "tests/battle/BattleFixture.h"

namespace cg_test {

namespace {

// Adds the battle start and the briefing to the common battle scene. The level score decides the
// path: up to 25 the briefing panel replaces the screen parts and holds the director and the look
// control until it is closed, while from 26 both are released on the first frame. Tests pass the
// score to the constructor, step the world and click the briefing's buttons directly.
struct StartFixture : BattleFixture {
  StartGameActions* start = nullptr;
  BriefingController* briefing = nullptr;
  FirstPersonCamera* look = nullptr;
  GameObject* panel = nullptr;
  GameObject* screenParts = nullptr;
  GameObject* enemyText = nullptr;

  explicit StartFixture(int levelScore) {
    // The base constructor has already built the score, the scene and the game master, so they can
    // be used here. The score must be in place before the first frame, which makes the choice.
    score->LockLevelScore = levelScore;
    look = &scene->Find(names::kPlayer)->AddComponent<FirstPersonCamera>();
    GameObject& canvas = scene->CreateObject("Canvas");
    screenParts = &canvas.AddChild("ScreenParts");
    enemyText = &canvas.AddChild(names::kEnemySideText);
    panel = &canvas.AddChild("BriefingPanel");
    // Hidden at first, so a visible panel means that the briefing opened it.
    panel->SetActive(false);
    GameObject& general = canvas.AddChild("General");
    general.SetActive(false);
    briefing = &canvas.AddComponent<BriefingController>();
    briefing->briefingPanel = panel;
    briefing->generalObj = &general;
    briefing->screenParts = screenParts;
    briefing->nextButton = &panel->AddChild("Next").AddComponent<Button>();
    briefing->closeButton = &panel->AddChild("Close").AddComponent<Button>();
    briefing->briefingTitle = &panel->AddChild("Title").AddComponent<Text>();
    briefing->briefingText = &panel->AddChild(names::kText).AddComponent<Text>();
    start = &gameMaster->AddComponent<StartGameActions>();
    start->briefingControlObj = &canvas;
    start->playerControlObj = scene->Find(names::kPlayer);
    start->enemy_side_text = enemyText;
  }
};

TEST(StartGameActions, LevelScore25ShowsTheBriefingAndHoldsTheBattle) {
  // 25 is the highest score that still shows the briefing.
  StartFixture f(25);
  f.Step(5);
  EXPECT_TRUE(f.panel->activeSelf());
  EXPECT_FALSE(f.screenParts->activeSelf());
  EXPECT_FALSE(f.briefing->briefingEnded);
  EXPECT_FALSE(f.director->StartRunSequance);
  EXPECT_FALSE(f.look->onPlayerRotating);
  EXPECT_EQ(f.inProgress->childCount(), 0u);
  EXPECT_EQ(f.briefing->briefingTitle->text, "Comander");

  // Closing on the first slide starts the battle just as well.
  f.briefing->closeButton->OnPointerClick();
  f.Step(1);
  EXPECT_TRUE(f.director->StartRunSequance);
  EXPECT_TRUE(f.look->onPlayerRotating);
  EXPECT_FALSE(f.panel->activeSelf());
  EXPECT_TRUE(f.screenParts->activeSelf());
  // The previous frame only released the director; one more gives it time to launch.
  f.Step(1);
  EXPECT_GT(f.inProgress->childCount(), 0u);
}

TEST(StartGameActions, LevelScore26StartsAtOnce) {
  StartFixture f(26);
  f.Step(1);
  EXPECT_TRUE(f.director->StartRunSequance);
  EXPECT_TRUE(f.look->onPlayerRotating);
  EXPECT_FALSE(f.panel->activeSelf());
  // Both flags are used up, so the start is not carried out again.
  EXPECT_FALSE(f.start->OneRun);
  EXPECT_FALSE(f.start->firstStart);
}

TEST(StartGameActions, EnemySideTextGoesAfterSixSecondsOfGameTime) {
  StartFixture f(40);
  f.Step(1);
  // 251 frames of 0.02 s are about 5 s, still short of the six.
  f.Step(250);  // 5 s
  EXPECT_TRUE(f.enemyText->activeSelf());
  Time::SetTimeScale(0.0f);
  // Another 4 s if pauses counted, which would already have removed the text.
  f.Step(200);  // paused time does not count
  EXPECT_TRUE(f.enemyText->activeSelf());
  Time::SetTimeScale(1.0f);
  // 52 frames add 1.04 s, so the running total passes 6 s.
  f.Step(52);
  EXPECT_FALSE(f.enemyText->activeSelf());
}

TEST(BriefingController, ThreeSlidesThenNextStopsWorking) {
  StartFixture f(0);
  f.Step(1);
  auto& b = *f.briefing;
  EXPECT_EQ(b.briefingText->text,
            "- Our intelligence reported that <color=#FF0000>enemy aircrafts</color> were flying "
            "towards <color=#00FF00>our capital</color>.");
  // From slide 1 to slide 2; Next stays usable because one more slide follows.
  b.nextButton->OnPointerClick();
  EXPECT_EQ(b.briefingText->text,
            "- Now you are the only one who is between <color=#FF0000>enemy aircrafts</color> "
            "and <color=#00FF00>our capital</color>.");
  EXPECT_TRUE(b.nextButton->interactable);
  b.nextButton->OnPointerClick();
  EXPECT_EQ(b.briefingText->text, "- All hope is in you. <color=#00FF00>Good Luck!</color>");
  EXPECT_FALSE(b.nextButton->interactable);
  // Slides are counted from 1, so the third is the last.
  EXPECT_EQ(b.slideNum, 3);
  // Reading to the end is not enough: the battle waits until the briefing is closed.
  EXPECT_FALSE(f.director->StartRunSequance);
}

TEST(GameExit, EscapeQuits) {
  World world;
  Scene& s = world.CreateActiveScene("T");
  s.CreateObject("Exit").AddComponent<GameExit>();
  ScriptedInput input;
  InstallInput(world, &input);
  world.Step(0.02);
  // A frame without the key first, so the request below can only come from Escape.
  EXPECT_FALSE(world.quitRequested());
  input.PressKey(KeyCode::Escape);
  world.Step(0.02);
  EXPECT_TRUE(world.quitRequested());
  // The input is declared after the world and destroyed before it, so the pointer is taken back
  // first.
  InstallInput(world, nullptr);
}

}  // namespace
}  // namespace cg_test
