// MenuScreenshotTest.cpp -- the title screen, the settings window and the loading bar as a player
// sees them: real frames of the real scenes through the window backend, each kept as a PNG in
// the build folder (screenshots/) for a person to look at.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "menus/LoadingManager.h"
#include "names/SceneNames.h"
#include "persistence/GameData.h"
#include "persistence/SaveLoadData.h"
#include "platform/app/AppOptions.h"
#include "platform/app/sdl/SdlApp.h"
#include "platform/app/sdl/SdlWindow.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/io/TempFolder.h"
#include "platform/render/Camera.h"
#include "platform/render/QualitySettings.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneRegistry.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTest.h"
#include "scenes/Scenes.h"
#include "scenes/StartMenuScene.h"
#include "tests/support/Picture.h"
#include "tests/support/WindowTest.h"

namespace cg {
namespace {

bool Orange(std::array<int, 3> c) {
  return c[0] > 180 && c[1] > 90 && c[1] < 200 && c[2] < 110;
}

class MenuScreenshotTest : public WindowTest {
 protected:
  static void SetUpTestSuite() {
    WindowTest::SetUpTestSuite();
    // No game server for the menu's online part, whatever runs on this machine: the pictures
    // show the menu as a first start without a connection sees it.
    setenv("CAPITALGUARD_SERVER_URL", "http://127.0.0.1:1", 1);
    RegisterAllScenes();
  }
  void SetUp() override {
    WindowTest::SetUp();
    if (IsSkipped()) return;
    std::filesystem::create_directories(std::string(CG_BINARY_DIR) + "/screenshots");
  }

  // The menu as a player who chose "Ultra" sees it (the shop page's pictures).
  void OpenMenu() {
    ASSERT_TRUE(scenes_.LoadSceneNow(names::kStartMenu));
    GameObject* saves =
        world_.activeScene()->Find(names::Path(names::kGameSetttings, names::kGameSaveLoad));
    ASSERT_NE(saves, nullptr);
    auto* manager = saves->GetComponent<SaveLoadData>();
    std::shared_ptr<GameData> data = manager->LoadGameData();
    data->settingsData->GraphicLevel = 3;
    data->settingsData->MaxFps = 2;
    data->playerData->BestLockLevelScore = 57;  // continue offered, from 50
    manager->SaveGameData(data);
  }

  Picture Shoot(const std::string& name, double after,
                const std::function<void(World&, std::int64_t)>& eachFrame = nullptr) {
    const std::string path = std::string(CG_BINARY_DIR) + "/screenshots/" + name + ".png";
    AppOptions options;
    options.windowWidth = 1280;
    options.windowHeight = 720;
    options.screenshotPath = path;
    options.screenshotAfter = after;
    options.seconds = after + 20.0;
    std::int64_t frame = 0;
    InstallUi(world_);
    WindowedResult r = RunWindowedLoop(options, world_, [&](World& w) {
      if (eachFrame) eachFrame(w, frame);
      ++frame;
    });
    EventSystem::Instance().Uninstall(world_);
    Picture pic;
    if (!r.opened) {
      ADD_FAILURE() << r.error;
      return pic;
    }
    EXPECT_TRUE(r.screenshotWritten);
    pic = Picture::Load(path);
    if (pic.empty()) ADD_FAILURE() << "unreadable screenshot " << path;
    return pic;
  }

  Scene& scene() { return *world_.activeScene(); }

  TempFolder data_{"cg-menu-shots", TempFolder::Use::AsDataFolder};  // outlives the world
  World world_;
  SceneManager scenes_{world_};
};

TEST_F(MenuScreenshotTest, TitleScreenShowsTheNameTheSkylineAndTheButtons) {
  OpenMenu();
  Picture pic = Shoot("title", 1.5);
  ASSERT_EQ(pic.width, 1280);
  EXPECT_EQ(scene().name(), names::kStartMenu);
  // The title's letters are near white; the dusk sky behind them is not.
  Vector2 title = ui::ScreenCenter(scene(), "MenuCanvas/MenuScreen/Title");
  int bright = 0;
  for (float x = title.x - 400; x < title.x + 400; x += 2)
    if (auto c = pic.At({x, title.y}); c[0] > 200 && c[1] > 200 && c[2] > 190) ++bright;
  EXPECT_GT(bright, 40);
  // The buttons are olive plates; continue is offered for a best level of 57.
  auto plate = pic.At(ui::ScreenCenter(scene(), StartMenuPaths::newBattle) + Vector2(-150, 20));
  EXPECT_GT(plate[1], plate[2]);
  EXPECT_GT(plate[1], 50);
  Text* level = scene().Find("ButsSpace/ContinueButton/ContinueLevl")->GetComponent<Text>();
  EXPECT_EQ(level->text, "(Lvl: 50)");
  // Orange dusk near the horizon at the left edge, above the skyline.
  auto sky = pic.At({20.0f, 480.0f});
  EXPECT_GT(sky[0], sky[2] + 40);
}

TEST_F(MenuScreenshotTest, SettingsWindowOpensOverTheMenuWithTheSavedChoices) {
  OpenMenu();
  Picture pic = Shoot("settings", 1.2, [](World& w, std::int64_t frame) {
    if (frame == 5) ui::Press(*w.activeScene(), StartMenuPaths::settings);
  });
  ASSERT_NE(scene().Find(StartMenuPaths::settingsWindow), nullptr) << "the window did not open";
  EXPECT_EQ(scene().Find(StartMenuPaths::buttons), nullptr) << "the buttons stay hidden behind it";
  auto* quality = scene().Find("SettingsMenu/GraphicQuality")->GetComponent<Dropdown>();
  auto* fps = scene().Find("SettingsMenu/FpsMax")->GetComponent<Dropdown>();
  EXPECT_EQ(quality->captionString(), "Ultra");
  EXPECT_EQ(fps->captionString(), "60");
  // The window's dark panel fills the middle of the screen.
  auto panel = pic.At(ui::ScreenCenter(scene(), StartMenuPaths::settingsWindow) + Vector2(-250, 0));
  EXPECT_LT(panel[0] + panel[1] + panel[2], 160);
}

TEST_F(MenuScreenshotTest, LoadingBarFillsTheMissileAsTheNextSceneBuilds) {
  // A scene slow enough to be seen building: sixty steps of 20 ms.
  SceneRegistry::Register("SlowForScreenshot", [] {
    SceneRecipe recipe;
    for (int i = 0; i < 60; ++i)
      recipe.steps.push_back(
          [](Scene&) { std::this_thread::sleep_for(std::chrono::milliseconds(20)); });
    recipe.steps.push_back(
        [](Scene& s) { s.CreateObject(names::kMainCamera).AddComponent<Camera>(); });
    return recipe;
  });
  OpenMenu();
  Picture pic = Shoot("loading", 1.0, [](World& w, std::int64_t frame) {
    if (frame != 3) return;
    GameObject* loader = w.activeScene()->Find(names::kSceneLoading);
    loader->GetComponent<LoadingManager>()->LoadScene("SlowForScreenshot");
  });
  ASSERT_EQ(scene().name(), names::kStartMenu) << "the shot must fall inside the load";
  Text* text = scene().Find("SceneLoading/LoadingScreen/LoadingText")->GetComponent<Text>();
  int percent = std::atoi(text->text.c_str() + std::string("Loading: ").size());
  EXPECT_EQ(text->text.rfind("Loading: ", 0), 0u);
  EXPECT_GT(percent, 0);
  EXPECT_LT(percent, 90);
  // The missile fills from its tail: orange halfway along the filled part, grey outline (not
  // orange) well past it.
  Vector2 bar = ui::ScreenCenter(scene(), "SceneLoading/LoadingScreen/LoadingIndicator");
  const float tail = bar.x - 280.0f, filled = 560.0f * static_cast<float>(percent) / 100.0f;
  // (A busy machine may shoot early, while only the narrow nozzle shows.)
  if (percent >= 20) {
    EXPECT_TRUE(Orange(pic.At({tail + filled * 0.5f, bar.y})));
  }
  EXPECT_FALSE(Orange(pic.At({tail + std::min(filled + 60.0f, 540.0f), bar.y})));
}

// The saved cap of 25 frames per second (index 0) paces the window's loop: with vertical sync
// off, 20 frames cannot take less than 19 frame periods.
TEST_F(MenuScreenshotTest, TheSavedFrameRateCapPacesTheWindowLoop) {
  ASSERT_TRUE(scenes_.LoadSceneNow(names::kStartMenu));
  SaveLoadData* manager = scene()
                              .Find(names::Path(names::kGameSetttings, names::kGameSaveLoad))
                              ->GetComponent<SaveLoadData>();
  std::shared_ptr<GameData> data = manager->LoadGameData();
  data->settingsData->GraphicLevel = 0;  // no vertical sync at this level
  data->settingsData->MaxFps = 0;
  manager->SaveGameData(data);
  AppOptions options;
  options.windowWidth = 320;
  options.windowHeight = 180;
  options.frames = 22;
  std::int64_t frames = 0;
  double firstCapped = 0.0;
  WindowedResult r = RunWindowedLoop(options, world_, [&](World&) {
    // Frame 2 is the first that runs with the cap the counter applied on frame 1.
    if (++frames == 3)
      firstCapped = static_cast<double>(SDL_GetPerformanceCounter()) /
                    static_cast<double>(SDL_GetPerformanceFrequency());
  });
  ASSERT_TRUE(r.opened) << r.error;
  const double now = static_cast<double>(SDL_GetPerformanceCounter()) /
                     static_cast<double>(SDL_GetPerformanceFrequency());
  EXPECT_EQ(Screen::State().targetFrameRate, 25);
  EXPECT_GE(now - firstCapped, 19.0 / 25.0);
}

}  // namespace
}  // namespace cg
