// NewPlayerWindowTest.cpp -- what a new player met in a real window, played with real SDL key and
// mouse events through the window loop: Escape pauses a battle instead of ending the game, the
// HUD's money follows a purchase, the look turns as far at any frame rate, and the profile
// card's copy button reaches the system clipboard.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "battle/BriefingController.h"
#include "battle/ButtonsActions.h"
#include "online/RegLogControl.h"
#include "persistence/SaveLoadData.h"
#include "platform/app/AppOptions.h"
#include "platform/app/sdl/SdlApp.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/io/TempFolder.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/FirstPersonCamera.h"
#include "progress/MoneyVisualisation.h"
#include "scenes/Scenes.h"
#include "scenes/StartMenuOnline.h"
#include "tests/support/NewPlayerWindow.h"

namespace cg {
namespace {

using Act = WindowAct;
using NewPlayerWindowTest = NewPlayerWindow;

TEST_F(NewPlayerWindowTest, EscapePausesAndResumesABattleAndTheHudShowsTheMoneyAfterAPurchase) {
  ASSERT_TRUE(scenes_.LoadSceneNow("MainScene"));
  Scene& scene = *world_.activeScene();
  {  // what earlier battles left in the save
    auto tree = Saves().LoadGameData();
    tree->playerData->shopAndMoney->Money = 40000;
    Saves().SaveGameData(tree);
  }
  auto* briefing = scene.Find("ScreenArea/Briefing")->GetComponent<BriefingController>();
  auto* buttons = scene.Find("ScreenArea")->GetComponent<ButtonsActions>();
  auto* money = scene.FindObjectOfType<MoneyVisualisation>();
  ASSERT_TRUE(briefing && buttons && money);
  const std::string store = "ScreenArea/StorePanel/";
  const std::map<std::int64_t, Act> acts = {
      {4, Tap(SDLK_ESCAPE)},  // on the briefing: nothing happens
      {8, ClickOn(briefing->closeButton->gameObject().path())},
      {14, Tap(SDLK_ESCAPE)},  // pause
      {18, Tap(SDLK_ESCAPE)},  // and back
      {22, ClickOn("ScreenArea/MainScreenParts/StoreButton")},
      {28, ClickOn(store + "MainPage/StingerTile")},
      {34, ClickOn(store + "StingerPage/Rows/Distance/Buy")},
      {40, ClickOn(store + "StingerPage/About/Back")},
      {46, Tap(SDLK_ESCAPE)},  // the back key closes the store as its close button does
  };
  bool briefingStays = false, paused = false, resumed = false, storeClosed = false;
  std::string hudBeforeStore, hudAfterStore;
  WindowedResult r = Play(54, acts, [&](std::int64_t frame) {
    if (frame == 7) briefingStays = !briefing->briefingEnded && !buttons->PausePanel->activeSelf();
    if (frame == 17) paused = buttons->PausePanel->activeSelf() && Time::timeScale() == 0.0f;
    if (frame == 21) resumed = !buttons->PausePanel->activeSelf() && Time::timeScale() > 0.0f;
    if (frame == 21 && money->moneyScore_label) hudBeforeStore = money->moneyScore_label->text;
    if (frame == 53) {
      storeClosed = !buttons->StorePanel->activeSelf() && Time::timeScale() > 0.0f;
      if (money->moneyScore_label) hudAfterStore = money->moneyScore_label->text;
    }
  });
  ASSERT_TRUE(r.opened) << r.error;
  EXPECT_FALSE(r.quitRequested) << "Escape ended the game";
  EXPECT_TRUE(briefingStays);
  EXPECT_TRUE(paused) << "Escape did not open the pause panel";
  EXPECT_TRUE(resumed) << "Escape on the pause panel did not close it";
  EXPECT_TRUE(storeClosed);
  EXPECT_EQ(hudBeforeStore, "40K");
  EXPECT_EQ(hudAfterStore, "39K");  // the range cost 1K; the store said so, and now the HUD too
  EXPECT_EQ(Saves().LoadGameData()->playerData->shopAndMoney->Money, 39000.0);
}

TEST_F(NewPlayerWindowTest, TheSameMouseMovementTurnsAsFarAtTenAsAtSixtyFramesASecond) {
  ASSERT_TRUE(scenes_.LoadSceneNow("MainScene"));
  Scene& scene = *world_.activeScene();
  auto* briefing = scene.Find("ScreenArea/Briefing")->GetComponent<BriefingController>();
  auto* look = scene.FindObjectOfType<FirstPersonCamera>();
  ASSERT_TRUE(briefing && look);
  // Space held, one sweep of the mouse, Space let go: once at 60 frames a second, once at 10.
  const std::map<std::int64_t, Act> acts = {
      {2, ClickOn(briefing->closeButton->gameObject().path())},
      {8, Hold(SDLK_SPACE)},
      {10, MoveMouse(200)},
      {12, LetGo(SDLK_SPACE)},
      {18, Hold(SDLK_SPACE)},
      {20, MoveMouse(200)},
      {22, LetGo(SDLK_SPACE)},
  };
  float afterFirst = 0.0f, afterSecond = 0.0f;
  WindowedResult r = Play(26, acts, [&](std::int64_t frame) {
    Screen::State().targetFrameRate = frame < 15 ? 60 : 10;
    if (frame == 14) afterFirst = look->horizontalRotation;
    if (frame == 24) afterSecond = look->horizontalRotation;
  });
  ASSERT_TRUE(r.opened) << r.error;
  ASSERT_GT(afterFirst, 1.0f) << "the sweep did not turn the view";
  EXPECT_NEAR(afterSecond - afterFirst, afterFirst, 1e-3f);
}

TEST_F(NewPlayerWindowTest, TheCopyButtonPutsTheGameIdOnTheSystemClipboard) {
  ASSERT_TRUE(scenes_.LoadSceneNow("StartMenu"));
  {  // a registered player
    auto tree = Saves().LoadGameData();
    tree->playerData->ID = 123456;
    tree->playerData->UserName = "Tester1";
    Saves().SaveGameData(tree);
  }
  Scene& scene = *world_.activeScene();
  GameObject* copy = scene.Find(StartMenuOnlinePaths::profileCopy);
  ASSERT_NE(copy, nullptr);
  Text* caption = copy->GetComponentInChildren<Text>();
  ASSERT_NE(caption, nullptr);
  std::string shown, copied;
  WindowedResult r = Play(30, {{20, ClickOn(copy->path())}}, [&](std::int64_t frame) {
    if (frame == 1) SDL_SetClipboardText("");
    if (frame != 28) return;
    shown = caption->text;
    // Read while the window is open: the clipboard belongs to SDL's video system.
    char* text = SDL_GetClipboardText();
    copied = text ? text : "";
    SDL_free(text);
  });
  ASSERT_TRUE(r.opened) << r.error;
  EXPECT_EQ(copied.rfind("Tavrion\nUSER NAME: Tester1\nGAME ID: ", 0), 0u) << copied;
  EXPECT_EQ(copied.find("no id"), std::string::npos);
  EXPECT_EQ(shown, "Copied");
}

TEST_F(NewPlayerWindowTest, EscapeQuitsFromTheMenuButNotWhileTypingInAField) {
  ASSERT_TRUE(scenes_.LoadSceneNow("StartMenu"));
  Scene& scene = *world_.activeScene();
  // A first start opens the registration form once the server answers (there is none here):
  // Escape in its name field ends the typing, not the game.
  auto* panel = scene.FindObjectOfType<RegLogControl>(true);
  ASSERT_NE(panel, nullptr);
  const std::map<std::int64_t, Act> acts = {
      {20, ClickOn(StartMenuOnlinePaths::registrationName)},
      {26, Tap(SDLK_ESCAPE)},
  };
  bool typing = false, stillRunningAfterTyping = false;
  WindowedResult r = Play(40, acts, [&](std::int64_t frame) {
    if (frame == 10) panel->OpenRegLogPanel();
    if (frame == 25) typing = EventSystem::Instance().focusedInputField() != nullptr;
    if (frame == 30) stillRunningAfterTyping = !world_.quitRequested();
  });
  ASSERT_TRUE(r.opened) << r.error;
  EXPECT_TRUE(typing) << "the click did not focus the name field";
  EXPECT_TRUE(stillRunningAfterTyping);
  EXPECT_FALSE(r.quitRequested);

  r = Play(10, {{4, Tap(SDLK_ESCAPE)}}, nullptr);
  ASSERT_TRUE(r.opened) << r.error;
  EXPECT_TRUE(r.quitRequested) << "Escape in the menu should quit, as it always did";
}

}  // namespace
}  // namespace cg
