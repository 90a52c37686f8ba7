// NightBattleScreenshotTest.cpp -- a real frame of a night battle from level 0, played by the
// bot in a window: the first aircraft, two kilometres out, shows plainly as bright lights on the
// dark sky where it flies. Kept as night-first-aircraft.png in the build folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/CurrentAirCruftsState.h"
#include "bot/BattleBot.h"
#include "platform/app/AppOptions.h"
#include "platform/app/sdl/SdlApp.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "scenes/MainSceneWorld.h"
#include "scenes/SeededBattle.h"
#include "tests/support/Picture.h"
#include "tests/support/WindowTest.h"

namespace cg {
namespace {

class NightBattleScreenshot : public WindowTest {};

int Brightness(std::array<int, 3> c) {
  return std::max({c[0], c[1], c[2]});
}

TEST_F(NightBattleScreenshot, TheFirstAircraftShowsAsLightsOnTheDarkSky) {
  SetBattleSkyKind(BattleSkyKind::Night);
  SeededBattle b(1);
  SetBattleSkyKind(std::nullopt);
  ASSERT_NE(b.scene, nullptr);

  const std::string path = std::string(CG_BINARY_DIR) + "/night-first-aircraft.png";
  AppOptions options;
  options.windowWidth = 1280;
  options.windowHeight = 720;
  options.fixedDt = 1.0 / 30.0;
  options.screenshotPath = path;
  options.screenshotAfter = 8.0;  // the first wave two kilometres out, coming in
  bool botStarted = false;
  WindowedResult r = RunWindowedLoop(options, b.world, [&](World& w) {
    if (!botStarted) StartBattleBot(w);
    botStarted = true;
  });
  StopBattleBot();
  ASSERT_TRUE(r.opened) << r.error;
  ASSERT_TRUE(r.screenshotWritten);

  const Picture pic = Picture::Load(path);
  ASSERT_FALSE(pic.empty()) << path;
  CurrentAirCruftsState& list = b.Aircraft();
  ASSERT_GT(list.ScanCount(), 0);
  GameObject* first = list.targetArray[0].get();
  ASSERT_NE(first, nullptr);
  const Camera* camera = Camera::main();
  ASSERT_NE(camera, nullptr);
  // The frame was drawn at the window's size: scale the projection to the picture's.
  const Vector3 p = camera->WorldToScreenPoint(first->transform().position());
  ASSERT_GT(p.z, 0.0f);
  const float sx = static_cast<float>(pic.width) / static_cast<float>(Screen::width());
  const float sy = static_cast<float>(pic.height) / static_cast<float>(Screen::height());
  const Vector2 at(p.x * sx, p.y * sy);
  ASSERT_TRUE(at.x >= 0 && at.y >= 0 && at.x < pic.width && at.y < pic.height)
      << "the first aircraft is out of the bot's view";
  int lights = 0;
  for (int dy = -6; dy <= 6; ++dy)
    for (int dx = -6; dx <= 6; ++dx)
      lights = std::max(lights, Brightness(pic.At(at.x + dx, at.y + dy)));
  // The sky beside it, a few aircraft lengths away on either side.
  std::vector<int> sky;
  for (float dx : {-40.0f, -30.0f, 30.0f, 40.0f})
    for (float dy : {-8.0f, 8.0f})
      sky.push_back(Brightness(pic.At(at.x + dx, at.y + dy)));
  std::sort(sky.begin(), sky.end());
  const int skyMedian = sky[sky.size() / 2];
  RecordProperty("lights", lights);
  RecordProperty("sky", skyMedian);
  // Bright lamps, well above the sky's glow over the horizon where the first wave flies.
  EXPECT_GE(lights, 170) << "at (" << at.x << ", " << at.y << ") in " << path;
  EXPECT_GE(lights - skyMedian, 120) << "the sky round the aircraft is as bright as its lights";
  EXPECT_LE(skyMedian, 90) << "the night sky round the aircraft is not dark";
}

}  // namespace
}  // namespace cg
