// LoadingManagerTest.cpp -- the loading screen's percentage, activation at 0.9, a load with
// nothing to hide or pause, one load at a time, and the full screen size put back first.
#include <gtest/gtest.h>

#include "menus/LoadingManager.h"
#include "menus/SettingsControl.h"
#include "names/SceneNames.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Text.h"
#include "presentation/AudioControl.h"
#include "tests/menus/MenuFixture.h"

namespace cg_test {
namespace {

struct Loader : MenuScene {
  Loader() {
    GameObject& root = scene->CreateObject(names::kSceneLoading);
    manager = &root.AddComponent<LoadingManager>();
    screen = &root.AddChild(names::kLoadingScreen);
    text = &screen->AddChild("LoadingText").AddComponent<Text>();
    screen->SetActive(false);
    manager->loadingScreenParts = screen;
    manager->loadingText = text;
  }
  LoadingManager* manager = nullptr;
  GameObject* screen = nullptr;
  Text* text = nullptr;
};

// The input is a fraction of one. 0.45f lies just under 0.45, so cutting off the decimals of an
// exact product would give 44%, not 45%.
TEST(LoadingManagerTest, PercentTextHasNoDecimals) {
  EXPECT_EQ(LoadingManager::LoadingText(0.45f), "Loading: 45%");
  EXPECT_EQ(LoadingManager::LoadingText(0.0f), "Loading: 0%");
  EXPECT_EQ(LoadingManager::LoadingText(0.9f), "Loading: 90%");
}

TEST(LoadingManagerTest, ShowsProgressAndAllowsActivationAtNinetyPercent) {
  Loader l;  // no ScreenButs, no AudioControlObj: only the loading screen shows
  l.Step();
  l.manager->LoadScene("Next");
  EXPECT_TRUE(l.screen->activeSelf());
  // The shared pointer keeps the operation readable after the switch to Next, whatever becomes of
  // the manager.
  std::shared_ptr<AsyncOperation> op = l.manager->loadingOperation;
  ASSERT_NE(op, nullptr);
  EXPECT_FALSE(op->allowSceneActivation) << "held until the data is loaded";
  l.Step(2);  // one build step at the end of each frame: 0.3, then 0.6
  // The text runs one frame behind: the second frame shows the 0.3 left by the first, and only
  // then builds up to 0.6.
  EXPECT_EQ(l.text->text, "Loading: 30%");
  l.Step();  // shows 0.6; the last step brings 0.9, which the routine sees next frame
  EXPECT_EQ(l.text->text, "Loading: 60%");
  EXPECT_FALSE(op->allowSceneActivation);
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_EQ(l.world.activeScene()->name(), "Menu");
  // Within this one frame the routine sees 0.9, allows activation, and the new scene takes over.
  l.Step();
  EXPECT_TRUE(op->allowSceneActivation);
  EXPECT_EQ(l.world.activeScene()->name(), "Next");
  EXPECT_TRUE(op->isDone);
}

TEST(LoadingManagerTest, HidesTheControlsAndPausesTheSoundWhileLoading) {
  Loader l;
  GameObject& controls = l.scene->CreateObject("ScreenButs");
  GameObject& audio = l.scene->CreateObject(names::kAudioControl);
  audio.AddComponent<AudioControl>();
  auto& source = l.scene->CreateObject("Engine").AddComponent<AudioSource>();
  source.loop = true;
  l.manager->ScreenButs = &controls;
  l.manager->AudioControlObj = &audio;
  l.Step();
  source.Play();
  // No step follows, so the call itself must hide the controls and stop the sound.
  l.manager->LoadScene("Next");
  EXPECT_FALSE(controls.activeSelf());
  EXPECT_FALSE(source.isPlaying());
}

TEST(LoadingManagerTest, ASecondRequestDuringALoadStartsNoSecondLoad) {
  Loader l;
  l.Step();
  l.manager->LoadScene("Next");
  LogCapture log;
  l.Step();
  l.manager->LoadScene("Other");  // a second press of a menu button
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Already loading Next"));
  // Seven frames have now passed since the first request; the load traced above needed four.
  l.Step(6);
  EXPECT_EQ(l.world.activeScene()->name(), "Next");
}

TEST(LoadingManagerTest, AnUnknownSceneGivesTheControlsBack) {
  Loader l;
  GameObject& controls = l.scene->CreateObject("ScreenButs");
  l.manager->ScreenButs = &controls;
  l.Step();
  LogCapture log;
  l.manager->LoadScene("NoSuchScene");
  // Checked without a step: the failed call undoes its own changes. loading() must be false too,
  // since a manager in mid-load turns requests away.
  EXPECT_TRUE(controls.activeSelf());
  EXPECT_FALSE(l.screen->activeSelf());
  EXPECT_FALSE(l.manager->loading());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "NoSuchScene"));
}

TEST(LoadingManagerTest, TheFullScreenSizeComesBackBeforeTheNextScene) {
  Screen::State().width = 1920;
  Screen::State().height = 1080;
  Loader l;
  GameObject& settings =
      *l.scene->Find(names::Path(names::kGameSetttings, names::kSettingsControl));
  auto& control = settings.AddComponent<SettingsControl>();
  l.Step();
  control.GraphicQuality(1);
  // Level 1 renders at 0.6 of the full width: 1920 * 0.6 = 1152.
  ASSERT_EQ(Screen::width(), 1152);
  l.manager->LoadScene("Next");
  EXPECT_EQ(Screen::width(), 1920);
  EXPECT_EQ(Screen::height(), 1080);
  EXPECT_TRUE(Screen::State().resolutionRequested) << "the window backend is asked too";
}

}  // namespace
}  // namespace cg_test
