// ScreenMarkerTest.cpp -- what the camera shows of far and hidden things: a marker over a place in
// view or at the screen's edge towards one out of it, and a lamp that never shrinks below a few
// pixels.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "presentation/KeepVisibleSize.h"
#include "presentation/ScreenMarker.h"

namespace cg_test {
namespace {

using namespace cg;

// A 1280 x 720 screen, a camera at the origin looking along +Z with a 60 degree view.
class ScreenMarkerTest : public ::testing::Test {
 protected:
  ScreenMarkerTest() {
    Screen::State() = ScreenState{};
    scene = &world.CreateActiveScene("Markers");
    GameObject& eye = scene->CreateObject("Eye");
    camera = &eye.AddComponent<Camera>();
    camera->isMainCamera = true;
    camera->farClipPlane = 20000.0f;
    canvas = &scene->CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<RectTransform>().Stretch();
  }

  World world;
  Scene* scene = nullptr;
  Camera* camera = nullptr;
  GameObject* canvas = nullptr;
  const Rect screen{0, 0, 1280, 720};
};

TEST_F(ScreenMarkerTest, APlaceInViewIsMarkedOnItOneOutOfViewAtTheEdgeTowardsIt) {
  const MarkerSpot ahead = SpotOnScreen(*camera, {100, 50, 1000}, screen);
  EXPECT_TRUE(ahead.inView);
  const Vector3 p = camera->WorldToScreenPoint({100, 50, 1000});
  EXPECT_NEAR(ahead.point.x, p.x, 0.01f);
  EXPECT_NEAR(ahead.point.y, p.y, 0.01f);
  EXPECT_FLOAT_EQ(ahead.arrowDegrees, 180.0f);  // pointing down at it

  struct Case {
    Vector3 world;
    float edgeX, edgeY;  // which edge: -1 left / bottom, 1 right / top, 0 either
    float arrow;         // the up-pointing arrow turned this far
  } cases[] = {
      {{5000, 0, 1000}, 1, 0, -90},    // far to the right, ahead
      {{-5000, 0, 1000}, -1, 0, 90},   // far to the left, ahead
      {{0, 5000, 1000}, 0, 1, 0},      // overhead
      {{-300, 0, -1000}, -1, 0, 90},   // behind, on the left: the left edge, not the mirror
      {{300, -20, -1000}, 1, 0, -90},  // behind, on the right
  };
  for (const Case& c : cases) {
    const MarkerSpot s = SpotOnScreen(*camera, c.world, screen);
    EXPECT_FALSE(s.inView);
    const float wantX = c.edgeX < 0 ? 0.0f : c.edgeX > 0 ? 1280.0f : s.point.x;
    const float wantY = c.edgeY > 0 ? 720.0f : s.point.y;
    EXPECT_NEAR(s.point.x, wantX, 0.5f) << c.world.x << " " << c.world.z;
    EXPECT_NEAR(s.point.y, wantY, 0.5f) << c.world.x << " " << c.world.z;
    EXPECT_NEAR(s.arrowDegrees, c.arrow, 6.0f) << c.world.x << " " << c.world.z;
  }
}

// The widget follows its place, its whole rect kept inside the screen less the insets; its
// arrow points the way.
TEST_F(ScreenMarkerTest, TheWidgetStaysInsideTheInsetScreen) {
  GameObject& label = canvas->AddChild("Label");
  RectTransform& rect = label.AddComponent<RectTransform>();
  rect.sizeDelta = {200, 60};
  rect.pivot = {0.5f, 0.0f};
  GameObject& arrow = label.AddChild("Arrow");
  arrow.AddComponent<RectTransform>();
  auto& marker = label.AddComponent<ScreenMarker>();
  marker.arrow = &arrow;
  marker.insetMin = {20, 20};
  marker.insetMax = {20, 100};

  marker.worldPoint = {0, 0, 1000};  // straight ahead: the middle of the screen
  marker.Place();
  EXPECT_TRUE(marker.inView);
  EXPECT_EQ(rect.ScreenRect(), Rect(540, 360, 200, 60));

  marker.worldPoint = {8000, 2000, 1000};  // up and to the right, out of view
  marker.Place();
  EXPECT_FALSE(marker.inView);
  const Rect r = rect.ScreenRect();
  EXPECT_NEAR(r.xMax(), 1260.0f, 0.5f);
  EXPECT_LE(r.yMax(), 620.5f);
  const float turn = arrow.transform().localEulerAngles().z;
  EXPECT_GT(turn, 180.0f);  // clockwise from up, towards the right
}

TEST_F(ScreenMarkerTest, ALampGrowsWithDistanceToStayAFewPixelsWide) {
  GameObject& lamp = scene->CreateObject("Lamp");
  lamp.transform().localScale = {2, 2, 2};
  auto& size = lamp.AddComponent<KeepVisibleSize>();
  size.radius = 0.5f;  // a metre across, two at its built scale
  size.minPixels = 3.0f;
  const float pixelsPerUnitAt1 = 720.0f / (2.0f * std::tan(30.0f * Mathf::Deg2Rad));
  for (float distance : {50.0f, 3000.0f}) {
    lamp.transform().localPosition = {0, 0, distance};
    for (int frame = 0; frame < 6; ++frame)  // it looks every few frames
      world.Step(1.0 / 60.0);
    const float pixels =
        2.0f * size.radius * lamp.transform().localScale->y * pixelsPerUnitAt1 / distance;
    if (distance < 100.0f) {
      EXPECT_FLOAT_EQ(lamp.transform().localScale->y, 2.0f);  // near: its real size
    } else {
      EXPECT_NEAR(pixels, 3.0f, 0.01f);
    }
  }
}

}  // namespace
}  // namespace cg_test
