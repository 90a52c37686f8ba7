// SceneryTest.cpp -- the decorative animations: blinking, pulsing, rocking and the sky offsets.
#include <gtest/gtest.h>

#include <cmath>

#include "names/SceneNames.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/render/Shader.h"
#include "platform/ui/RawImage.h"
#include "presentation/DynamicSky.h"
#include "presentation/FarPanelBlinking.h"
#include "presentation/For2DRot.h"
#include "presentation/ImageTransparencyFlicker.h"
#include "presentation/ImgRotator.h"
#include "presentation/Rotation.h"

namespace {

using namespace cg;

// Frames of 1/64 s, so game time lands exactly on the values a case names.
constexpr double kDt = 1.0 / 64.0;

// Steps whole frames until game time reaches t; the small tolerance keeps rounding from adding one
// frame too many. Time only moves forward, so a test must ask for its moments in rising order, and
// a moment already reached steps nothing.
void RunTo(World& w, double t) {
  while (w.time().time + 1e-9 < t)
    w.Step(kDt);
}

TEST(FarPanelBlinking, ShowsThePanelWhileTModTwoIsBetweenHalfAndOneAndAHalf) {
  World w;
  Scene& s = w.CreateActiveScene("T");
  GameObject& panel = s.CreateObject("Far");
  GameObject& far2 = panel.AddChild(names::kFarPanel2);
  panel.AddComponent<FarPanelBlinking>();
  // Rising times, since RunTo cannot go back. Both ends are exclusive: 0.5 and 1.5 are still
  // hidden, while 0.5625, four frames past the half, is shown. The last two prove the repeat: 2.25
  // counts as 0.25 and 2.75 as 0.75.
  const std::pair<double, bool> cases[] = {{0.25, false}, {0.5, false},   {0.5625, true},
                                           {1.0, true},   {1.4375, true}, {1.5, false},
                                           {2.25, false}, {2.75, true}};
  for (auto [t, shown] : cases) {
    RunTo(w, t);
    EXPECT_EQ(far2.activeSelf(), shown) << "t = " << t;
  }
}

TEST(ImageTransparencyFlicker, PulsesWhileNewAndGoesTransparentAtOnce) {
  World w;
  Scene& s = w.CreateActiveScene("T");
  GameObject& button = s.CreateObject(names::kStoreButton);
  auto& image = button.AddComponent<RawImage>();
  auto& flicker = button.AddComponent<ImageTransparencyFlicker>();
  w.Step(kDt);
  EXPECT_FLOAT_EQ(image.color.a, 0.0f);
  flicker.NewItemExists = true;
  // Each bound starts at the opposite end, so the first sample replaces both.
  float lowest = 1.0f, highest = 0.0f;
  // 200 frames are 3.125 s, long enough for the pulse to reach both ends of its range. Frames only
  // sample the curve, hence the tolerance of 0.02 on each end.
  for (int i = 0; i < 200; ++i) {
    w.Step(kDt);
    lowest = std::min(lowest, image.color.a);
    highest = std::max(highest, image.color.a);
  }
  EXPECT_NEAR(lowest, 0.4f, 0.02f);
  EXPECT_NEAR(highest, 1.0f, 0.02f);
  EXPECT_TRUE(flicker.flickeringActive);
  flicker.NewItemExists = false;
  w.Step(kDt);
  EXPECT_FLOAT_EQ(image.color.a, 0.0f);
  EXPECT_FALSE(flicker.flickeringActive);
  EXPECT_FLOAT_EQ(image.color.r, 1.0f);  // colour kept, alpha only
}

TEST(Scenery, RockingStaysInItsRangeAndStandsStillWhilePaused) {
  World w;
  Scene& s = w.CreateActiveScene("T");
  GameObject& o = s.CreateObject("Rocker");
  o.AddComponent<For2DRot>();
  GameObject& spinner = s.CreateObject("Spinner");
  spinner.AddComponent<ImgRotator>();
  GameObject& turner = s.CreateObject("Turner");
  turner.AddComponent<Rotation>();
  float most = 0.0f;
  for (int i = 0; i < 64 * 30; ++i) {
    w.Step(kDt);
    float x = o.transform().eulerAngles().x;
    // Euler angles read from 0 to 360, so a small negative tilt looks huge: 350 becomes -10 here,
    // and counts as 10 degrees of rocking.
    if (x > 180.0f) x -= 360.0f;
    most = std::max(most, std::fabs(x));
  }
  EXPECT_NEAR(most, 11.4f, 0.05f);
  // Copies taken just before the pause. The comparison below is exact, so even a tiny turn while
  // the time scale is zero would fail.
  const Quaternion rock = o.transform().rotation();
  const Quaternion spin = spinner.transform().rotation();
  const Quaternion turn = turner.transform().rotation();
  Time::SetTimeScale(0.0f);
  for (int i = 0; i < 50; ++i)
    w.Step(kDt);
  EXPECT_EQ(o.transform().rotation(), rock);
  EXPECT_EQ(spinner.transform().rotation(), spin);
  EXPECT_EQ(turner.transform().rotation(), turn);
  // The scale is set by a static call and not on this World, so it goes back to 1 before the test
  // ends.
  Time::SetTimeScale(1.0f);
}

TEST(ImgRotator, TurnsClockwiseOnScreen) {
  World w;
  Scene& s = w.CreateActiveScene("T");
  GameObject& spinner = s.CreateObject("Spinner");
  spinner.AddComponent<ImgRotator>();
  RunTo(w, 1.0);
  EXPECT_NEAR(spinner.transform().eulerAngles().z, 310.0f, 0.05f);  // -50 degrees
}

TEST(DynamicSky, TurnsTheCloudOffsetAndFollowsThePlayer) {
  World w;
  Scene& s = w.CreateActiveScene("T");
  GameObject& player = s.CreateObject(names::kPlayer);
  player.transform().localPosition = {30, 2, -40};
  GameObject& skyObject = s.CreateObject(names::kSky);
  skyObject.transform().localPosition = {0, 500, 0};
  auto& sky = skyObject.AddComponent<DynamicSky>();
  sky.ssgUvRotateSpeed = 90.0f;
  sky.ssgUvRotateDistance = 2.0f;
  sky.player = &player;
  RunTo(w, 1.0);  // (1, 1) turned by 90 degrees about Z is (-1, 1)
  EXPECT_NEAR(Shader::GetGlobalFloat("_SkyShaderUvX"), -2.0f, 1e-3f);
  EXPECT_NEAR(Shader::GetGlobalFloat("_SkyShaderUvZ"), 2.0f, 1e-3f);
  // The sky takes x and z from the player and keeps its own height of 500.
  EXPECT_EQ(skyObject.transform().position(), Vector3(30, 500, -40));
  sky.sky2d = true;
  RunTo(w, 2.0);
  // With sky2d set, Z no longer comes from the turned vector, which would give -2 after 180
  // degrees; the expected value is 1.8.
  EXPECT_NEAR(Shader::GetGlobalFloat("_SkyShaderUvZ"), 2.0f * 0.01f * 90.0f, 1e-3f);
}

}  // namespace
