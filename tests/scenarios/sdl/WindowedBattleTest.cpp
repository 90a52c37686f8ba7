// WindowedBattleTest.cpp -- the battle scene in a real window, played with real SDL mouse events
// through the window loop: a new player's clicks close the briefing and work the HUD's buttons.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "battle/BriefingController.h"
#include "battle/ButtonsActions.h"
#include "battle/ControlsHint.h"
#include "battle/EnemyActions.h"
#include "names/SceneNames.h"
#include "platform/app/AppOptions.h"
#include "platform/app/sdl/SdlApp.h"
#include "platform/app/sdl/SdlWindow.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/io/TempFolder.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "scenes/Scenes.h"
#include "tests/support/WindowTest.h"

namespace cg {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;

// A left click, as SDL reports a real one: motion, press, and the release two frames later.
struct Click {
  std::int64_t frame;
  std::string path;  // the widget, found in the scene at the time of the press
};

class WindowedBattleTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    if (IsSkipped()) return;
    options_.windowWidth = kWidth;
    options_.windowHeight = kHeight;
  }

  AppOptions options_;
  TempFolder data_{"cg-windowed", TempFolder::Use::AsDataFolder};  // a new player: level 0
};

TEST_F(WindowedBattleTest, RealClicksCloseTheBriefingAndWorkTheHudButtons) {
  Log::SetMuted(true);
  RegisterAllScenes();
  Random::Seed(5);
  World world;
  SceneManager scenes(world);
  ASSERT_TRUE(scenes.LoadSceneNow(names::kMainScene));
  Scene& scene = *world.activeScene();
  auto* briefing = scene.Find(names::Path(names::kScreenArea, names::kBriefing))
                       ->GetComponent<BriefingController>();
  auto* buttons = scene.Find(names::kScreenArea)->GetComponent<ButtonsActions>();
  auto* waves = scene.Find(names::kGameMaster)->GetComponent<EnemyActions>();
  auto* hint = scene.Find("ScreenArea/ControlsHint")->GetComponent<ControlsHint>();
  ASSERT_TRUE(briefing && buttons && waves && hint);
  const std::string close = briefing->closeButton->gameObject().path();
  const std::string pause = scene.Find(names::kPauseButton)->path();
  const std::string back = buttons->PausePanel->FindChild("BackButton")->path();

  // The FIRE button's own work needs a locked aircraft; that its click arrives is what counts.
  GameObject* fire = scene.Find("FireButton");
  ASSERT_NE(fire, nullptr);
  int fireClicks = 0;
  fire->GetComponent<Button>()->onClick.AddListener([&fireClicks] { ++fireClicks; });

  const std::string store =
      names::Path(names::kScreenArea, names::kMainScreenParts, names::kStoreButton);
  const std::string closeStore =
      names::Path(names::kScreenArea, names::kStorePanel, names::kHeader, names::kCloseButton);
  const std::vector<Click> clicks = {{4, close},         {10, pause}, {16, back},
                                     {22, fire->path()}, {28, store}, {34, closeStore}};
  // What the player sees just before each of the next clicks, and at the end.
  bool briefingOpenAtStart = false, battleRunningAfterClose = false, pausedAfterPause = false,
       resumedAfterBack = false, storeOpen = false, storeClosed = false;
  SDL_Point held{};
  options_.frames = 40;
  WindowedResult r = RunWindowedLoop(options_, world, [&](World& w) {
    const auto frame = w.time().frameCount;
    if (frame == 3) briefingOpenAtStart = !briefing->briefingEnded;
    if (frame == 9)
      battleRunningAfterClose =
          briefing->briefingEnded && waves->StartRunSequance && hint->hintShown;
    if (frame == 15) pausedAfterPause = buttons->PausePanel->activeSelf() && Time::timeScale() == 0;
    if (frame == 21) resumedAfterBack = !buttons->PausePanel->activeSelf() && Time::timeScale() > 0;
    if (frame == 33) storeOpen = buttons->StorePanel->activeSelf() && Time::timeScale() == 0;
    if (frame == 39) storeClosed = !buttons->StorePanel->activeSelf() && Time::timeScale() > 0;
    for (const Click& c : clicks) {
      if (frame == c.frame) {
        GameObject* go = scene.Find(c.path);
        ASSERT_NE(go, nullptr) << c.path;
        const Vector2 p = RectTransform::ScreenRectOf(*go).center();
        // The screen is the window's framebuffer: pixels from the bottom to points from the top.
        held = SDL_Point{static_cast<int>(p.x * kWidth / Screen::width()),
                         static_cast<int>((Screen::height() - p.y) * kHeight / Screen::height())};
        PushMouseMotion(held);
        PushMouseButton(SDL_MOUSEBUTTONDOWN, held);
      } else if (frame == c.frame + 2) {
        PushMouseButton(SDL_MOUSEBUTTONUP, held);
      }
    }
  });
  Log::SetMuted(false);
  ASSERT_TRUE(r.opened) << r.error;
  EXPECT_TRUE(briefingOpenAtStart);
  EXPECT_TRUE(battleRunningAfterClose) << "the Close button did not take the click";
  EXPECT_TRUE(pausedAfterPause) << "the pause button did not take the click";
  EXPECT_TRUE(resumedAfterBack) << "the pause panel's back button did not take the click";
  EXPECT_EQ(fireClicks, 1);
  EXPECT_TRUE(storeOpen) << "the store button did not take the click";
  EXPECT_TRUE(storeClosed) << "the store's close button did not take the click";
}

}  // namespace
}  // namespace cg
