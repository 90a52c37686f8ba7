// StoreScreenshotTest.cpp -- a real frame of the open store over the paused battle, through the
// window backend: the page a player opens from the store button reads like a shop.
//
// The picture is kept as store-page.png in the build folder for people to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>

#include "names/SceneNames.h"
#include "persistence/SaveLoadData.h"
#include "platform/app/AppOptions.h"
#include "platform/app/sdl/SdlApp.h"
#include "platform/app/sdl/SdlWindow.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTest.h"
#include "scenes/SeededBattle.h"
#include "tests/support/Picture.h"
#include "tests/support/WindowTest.h"

namespace cg_test {
namespace {

using namespace cg;

struct Rgb {
  int r = 0, g = 0, b = 0;
};

class StoreScreenshot : public WindowTest {
 protected:
};

// What a player does: close the briefing, press the store button, press a weapon's tile.
void OpenPage(Scene& scene, int frame, const std::string& tile) {
  if (frame == 2) ui::Press(scene, "ScreenArea/Briefing/BriefingPanel/CloseButton");
  if (frame == 6)
    ui::Press(scene, names::Path(names::kScreenArea, names::kMainScreenParts, names::kStoreButton));
  if (frame == 10 && !tile.empty()) ui::Press(scene, "ScreenArea/StorePanel/MainPage/" + tile);
}

struct Shot {
  std::string tile;   // empty: the main page
  std::string file;   // kept in the build folder
  std::string green;  // a green widget: a price key (its frame is sampled), a tile's button
  int width = 1280;
  int height = 720;
};

void PrintTo(const Shot& shot, std::ostream* out) {
  *out << shot.file;
}

class StorePages : public StoreScreenshot, public ::testing::WithParamInterface<Shot> {};

TEST_P(StorePages, ReadLikeAShop) {
  const Shot& shot = GetParam();
  SeededBattle b(5);
  ASSERT_NE(b.scene, nullptr);
  auto* saves = b.scene->Find(names::Path(names::kGameSetttings, names::kGameSaveLoad))
                    ->GetComponent<SaveLoadData>();
  auto tree = saves->LoadGameData();
  tree->playerData->shopAndMoney->Money = 150000;  // some offers in reach, some in red
  tree->playerData->shopAndMoney->stingerUpgrades->DistantionUpgradeLVL = 3;
  saves->SaveGameData(tree);

  AppOptions options;
  options.windowWidth = shot.width;
  options.windowHeight = shot.height;
  options.frames = 14;
  int frame = 0;
  RunWindowedLoop(options, b.world,
                  [&](World& w) { OpenPage(*w.activeScene(), frame++, shot.tile); });
  ASSERT_TRUE(b.scene->Find(names::Path(names::kScreenArea, names::kStorePanel)));

  const std::string path = std::string(CG_BINARY_DIR) + "/" + shot.file;
  options.frames = 4;
  options.screenshotPath = path;
  options.screenshotAfter = 0.0;
  WindowedResult r = RunWindowedLoop(options, b.world, [](World&) {});
  ASSERT_TRUE(r.opened) << r.error;
  ASSERT_TRUE(r.screenshotWritten);

  const Picture pic = Picture::Load(path);
  ASSERT_FALSE(pic.empty()) << path;
  const int w = pic.width, h = pic.height;
  auto at = [&](int x, int yFromBottom) {
    auto c = pic.At(static_cast<float>(x), static_cast<float>(yFromBottom));
    return Rgb{c[0], c[1], c[2]};
  };
  // The dark shop backdrop covers the battle, the buy buttons are green, the money gold.
  const Rgb backdrop = at(8, 300);
  EXPECT_LT(backdrop.r + backdrop.g + backdrop.b, 90);
  GameObject* green = b.scene->Find(shot.green);
  ASSERT_NE(green, nullptr) << shot.green;
  const Rect key = RectTransform::ScreenRectOf(*green);
  const Rgb buy = at(static_cast<int>(key.x + 2), static_cast<int>(key.y + key.height * 0.5f));
  // On the screen and a finger's height, however the canvas scales.
  for (const std::string& path :
       {shot.green, std::string(names::Path(names::kScreenArea, names::kStorePanel, names::kHeader,
                                            names::kCloseButton))}) {
    const Rect r = RectTransform::ScreenRectOf(*b.scene->Find(path));
    EXPECT_GE(r.x, 0.0f) << path;
    EXPECT_GE(r.y, 0.0f) << path;
    EXPECT_LE(r.x + r.width, static_cast<float>(w)) << path;
    EXPECT_LE(r.y + r.height, static_cast<float>(h)) << path;
    EXPECT_GE(r.height, 48.0f) << path;
  }
  EXPECT_GT(buy.g, buy.r + 30);
  EXPECT_GT(buy.g, buy.b + 20);
}

INSTANTIATE_TEST_SUITE_P(
    Store, StorePages,
    ::testing::Values(
        Shot{"", "store-main.png", "ScreenArea/StorePanel/MainPage/RadarTile/Open"},
        Shot{"StingerTile", "store-page.png",
             "ScreenArea/StorePanel/StingerPage/Rows/Distance/Buy"},
        Shot{"HAWKTile", "store-hawk.png", "ScreenArea/StorePanel/HAWKPage/Rows/Equip/Buy"},
        // A 20:9 phone held sideways: the canvas is wider and shorter than the reference.
        Shot{"IglaTile", "store-phone.png", "ScreenArea/StorePanel/IglaPage/Rows/Carry/Buy", 2400,
             1080}),
    [](const ::testing::TestParamInfo<Shot>& info) {
      return (info.param.tile.empty() ? std::string("MainPage") : info.param.tile) +
             std::to_string(info.param.width);
    });

}  // namespace
}  // namespace cg_test
