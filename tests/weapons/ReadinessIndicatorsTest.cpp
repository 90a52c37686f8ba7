// ReadinessIndicatorsTest.cpp -- reload bars, the missile pair and the three-state system widget.
#include <gtest/gtest.h>

#include "names/SceneNames.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "weapons/AntiAirIndicatorsControl.h"
#include "weapons/ImageLoadingIndicator.h"
#include "weapons/RocketLoadingIndicatorControl.h"
#include "weapons/RocketReloadingIndicatorsControl.h"
#include "weapons/RotatiomAroundY.h"

namespace cg_test {
namespace {

using namespace cg;

// The position and width given here are the rest values that the expected bar positions below are
// worked out from; the height of 20 does not enter into them.
Image& Picture(GameObject& parent, const std::string& name, Vector2 position, float width) {
  GameObject& o = parent.AddChild(name);
  auto& rect = o.AddComponent<RectTransform>();
  rect.anchoredPosition = position;
  rect.sizeDelta = Vector2(width, 20);
  return o.AddComponent<Image>();
}

// A missile symbol: window at x 10 (width 100), picture at x 0 inside it.
RocketLoadingIndicatorControl& Symbol(GameObject& parent, const std::string& name) {
  GameObject& o = parent.AddChild(name);
  auto& c = o.AddComponent<RocketLoadingIndicatorControl>();
  // The tests read RocketLoadingIndicatorGO, RocketIndicatorGO and the background although nothing
  // assigns them here. The component has to find these children itself, so their names matter.
  GameObject& loading = o.AddChild(names::kRocketLoadingIndicator);
  loading.AddChild(names::kBackground);
  Image& window = Picture(loading, "Window", {10, 5}, 100);
  c.rocketImageMask = &window;
  c.rocketImage = &Picture(window.gameObject(), "Bar", {0, 0}, 100);
  o.AddChild(names::kRocketIndicator);
  return c;
}

// The world must be declared before the scene pointer, because members are initialized in order
// and the scene is created from the world.
struct IndicatorsTest : ::testing::Test {
  World world;
  Scene* scene = &world.CreateActiveScene("Ui");
};

TEST_F(IndicatorsTest, BarSlidesWithClampedProgressAndReadyStillPlacesIt) {
  auto& symbol = Symbol(scene->CreateObject("Root"), "Down");
  auto position = [&] { return symbol.rocketImageMask->rectTransform()->anchoredPosition.x; };
  symbol.UpdateLoadingIndicator(true, true, 0.25f);
  EXPECT_TRUE(symbol.RocketLoadingIndicatorGO->activeSelf());
  EXPECT_FALSE(symbol.RocketIndicatorGO->activeSelf());
  // The window rests at 10 and slides left by the unfinished share of its width: at 0.25 that is
  // 75, giving -65.
  EXPECT_FLOAT_EQ(position(), 10 - 100 * 0.75f);
  // The picture moves the opposite way, to 65. Window and picture offsets then add up to 0, so the
  // picture stands still while the window slides over it.
  EXPECT_FLOAT_EQ(symbol.rocketImage->rectTransform()->anchoredPosition.x, 0 - (10 - 75));
  struct Case {
    float percentage, x;
  } cases[] = {{1.7f, 10}, {-0.2f, -90}, {0.5f, -40}};
  // Progress is clamped to 0..1: 1.7 counts as 1 and gives 10, -0.2 counts as 0 and gives -90. The
  // 0.5 case has to come last, since the check after the loop expects its -40 to be still in
  // place.
  for (const auto& c : cases) {
    symbol.UpdateLoadingIndicator(true, true, c.percentage);
    EXPECT_FLOAT_EQ(position(), c.x) << c.percentage;
  }
  symbol.UpdateLoadingIndicator(false, true, 0.3f);  // ends the reload: ready symbol, bar untouched
  EXPECT_TRUE(symbol.RocketIndicatorGO->activeSelf());
  EXPECT_FLOAT_EQ(position(), -40);
  symbol.UpdateLoadingIndicator(false, false, 0.3f);  // already ready: the bar is still placed
  EXPECT_FLOAT_EQ(position(), 10 - 100 * 0.7f);
  // The second argument controls the background, here false for the first time in this test.
  EXPECT_FALSE(symbol.RocketLoadingIndicatorBackgroundGO->activeSelf());
}

// The pair passes the same progress to both symbols and uses its second argument to decide whether
// the upper one is shown.
TEST_F(IndicatorsTest, DoubleMissilesShowBothSymbolsWithTheSameProgress) {
  GameObject& root = scene->CreateObject("LoadingIndicator");
  auto& pair = root.AddComponent<RocketReloadingIndicatorsControl>();
  auto& down = Symbol(root, "Down");
  auto& up = Symbol(root, "Up");
  pair.RocketLoadingIndicatorDownGO = &down.gameObject();
  pair.RocketLoadingIndicatorUpGO = &up.gameObject();
  pair.UpdateLoadingIndicators(true, true, 0.5f);
  EXPECT_TRUE(up.gameObject().activeSelf());
  EXPECT_FLOAT_EQ(down.rocketImageMask->rectTransform()->anchoredPosition.x,
                  up.rocketImageMask->rectTransform()->anchoredPosition.x);
  // With two missiles only the upper symbol keeps its background. When the upper one is hidden
  // below, the lower symbol gets its background back.
  EXPECT_FALSE(down.RocketLoadingIndicatorBackgroundGO->activeSelf());
  EXPECT_TRUE(up.RocketLoadingIndicatorBackgroundGO->activeSelf());
  pair.UpdateLoadingIndicators(false, false, 0);  // one missile left after the first shot
  EXPECT_FALSE(up.gameObject().activeSelf());
  EXPECT_TRUE(down.RocketLoadingIndicatorBackgroundGO->activeSelf());
}

TEST_F(IndicatorsTest, SystemIndicatorShowsOneStateAndItsBar) {
  GameObject& root = scene->CreateObject("AntiHeliIndicator");
  auto& control = root.AddComponent<AntiAirIndicatorsControl>();
  control.normalState = &root.AddChild("Normal");
  control.aimingState = &root.AddChild("Aiming");
  GameObject& reloading = root.AddChild("Reloading");
  control.reloadingState = &reloading;
  // The control is never handed this bar, so it must reach it through the reloading object that
  // carries it.
  auto& bar = reloading.AddComponent<ImageLoadingIndicator>();
  bar.loadingImageMask = &Picture(reloading, "Window", {20, 0}, 80);
  // Unlike in the missile symbol, the picture is a sibling of its window, not a child. Its
  // expected position still follows from the window's.
  bar.loadingImage = &Picture(reloading, "Bar", {5, 0}, 80);

  control.SetReloadingState(true, 0.25f);
  EXPECT_TRUE(reloading.activeSelf());
  EXPECT_FALSE(control.normalState->activeSelf());
  // The window moves to 20 - 60 = -40, so the picture goes from 5 to 45.
  EXPECT_FLOAT_EQ(bar.loadingImage->rectTransform()->anchoredPosition.x, 5 - (20 - 0.75f * 80));
  // Progress above 1 counts as 1: the window is back at its rest position 20 and the picture lands
  // at -15.
  control.SetReloadingState(true, 2.0f);
  EXPECT_FLOAT_EQ(bar.loadingImage->rectTransform()->anchoredPosition.x, 5 - 20);
  control.SetAimingState(true);
  EXPECT_TRUE(control.aimingState->activeSelf());
  EXPECT_FALSE(reloading.activeSelf());
  // Passing false does more than hide the normal picture: the aiming state that was showing must
  // go as well.
  control.SetNormalState(false);  // not owned: nothing shown
  EXPECT_FALSE(control.normalState->activeSelf());
  EXPECT_FALSE(control.aimingState->activeSelf());
}

TEST_F(IndicatorsTest, AntennaTurnsOnlyWhileOnAndUnpaused) {
  auto& spin = scene->CreateObject(names::kAntena).AddComponent<RotatiomAroundY>();
  // Half a second with activate left at its default proves that the antenna stands still until
  // switched on.
  world.Step(0.5);
  EXPECT_FLOAT_EQ(spin.transform().localEulerAngles().y, 0.0f);
  spin.activate = true;
  world.Step(0.25);
  // 2.5 degrees in 0.25 seconds is a rate of 10 degrees per second.
  EXPECT_NEAR(spin.transform().localEulerAngles().y, 2.5f, 1e-3);
  // Had the antenna kept turning through the pause, the next quarter second would bring it to 5
  // degrees. The time scale is set through a static call, not on this world, so it is put back
  // before the test ends.
  Time::SetTimeScale(0);
  world.Step(0.25);
  Time::SetTimeScale(1);
  EXPECT_NEAR(spin.transform().localEulerAngles().y, 2.5f, 1e-3);
}

}  // namespace
}  // namespace cg_test
