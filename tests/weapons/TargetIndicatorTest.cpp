// TargetIndicatorTest.cpp -- the sight's cone, range, height limit, lock timing and arc.
#include <gtest/gtest.h>

#include "names/SceneNames.h"
#include "platform/render/LineRenderer.h"
#include "tests/weapons/WeaponsFixture.h"
#include "weapons/TargetIndicator.h"

namespace cg_test {
namespace {

// Checks how the sight chooses a target from the fixture's list and builds up its lock. SetUp puts
// a TargetIndicator on a camera, connects its rings, arc and target parent, and calls Awake last.
// Tests then move targets or the camera, step the world in frames of 0.02 s and read the progress
// and the locked target. The cone test builds a separate scene for each case instead of using the
// shared one.
struct SightTest : ::testing::Test {
  WeaponsFixture f;
  GameObject* camera = nullptr;
  GameObject* farIndicator = nullptr;
  TargetIndicator* sight = nullptr;

  void SetUp() override {
    camera = &f.scene->CreateObject(names::kMainCamera);
    // Level targets at this height are above the limit of 100, so height does not rule them out.
    camera->transform().SetPosition({0, 150, 0});
    farIndicator = &f.scene->CreateObject("FarDistanceIndicator");
    sight = &camera->AddComponent<TargetIndicator>();
    sight->farDistanceIndicator = farIndicator;
    sight->ringRenderer = &f.scene->CreateObject("Ring").AddComponent<LineRenderer>();
    sight->ringRenderer_sec = &f.scene->CreateObject("RingSec").AddComponent<LineRenderer>();
    sight->loadingCircle = &f.scene->CreateObject("Arc").AddComponent<LineRenderer>();
    sight->enemyParentObject = f.inProgress;
    sight->radius = 0.05f;  // a 2.65 degree base cone
    sight->Awake();
  }
};

TEST_F(SightTest, LocksAfterTheAimingTimeAndRestartsWhenTheTargetLeaves) {
  TrajectoryCreator& target = f.AddTarget("MI-8", {0, 150, 500});
  EXPECT_FLOAT_EQ(sight->RingThreshold, 2.65f);
  // 45 frames must not lock yet; the ten that follow, up to 1.1 s, must.
  f.StepSeconds(0.9);
  EXPECT_FALSE(sight->FrontSightTarget);
  EXPECT_GT(sight->curLoadingFraction, 0.85f);
  f.StepSeconds(0.2);
  EXPECT_EQ(sight->FrontSightTarget.get(), &target.gameObject());
  EXPECT_FLOAT_EQ(sight->curLoadingFraction, 1.0f);
  EXPECT_EQ(sight->ringRenderer->startColor, sight->ringMaterialAimed);

  // One frame out of the cone restarts the progress from 0.
  target.transform().SetPosition({400, 150, 500});
  // The target is now about 39 degrees off, while the cone at 640 units is about 3.35 degrees.
  f.Step();
  EXPECT_FALSE(sight->FrontSightTarget);
  EXPECT_FLOAT_EQ(sight->curLoadingFraction, 0.0f);
  EXPECT_EQ(sight->ringRenderer->startColor, sight->ringMaterial);
  EXPECT_EQ(sight->loadingCircle->positionCount(), 1);
  target.transform().SetPosition({0, 150, 500});
  f.Step();
  EXPECT_NEAR(sight->curLoadingFraction, f.dt, 1e-4);  // the first frame already shows progress
}

TEST_F(SightTest, ConeWidthFollowsSizeAndDistance) {
  // Half-angle = 2.65 + 60 * (size / 2 / distance).
  struct Case {
    float size, distance, offDegrees;
    bool candidate;
  } cases[] = {
      {15, 500, 2.0f, true}, {15, 500, 3.5f, true}, {15, 500, 3.6f, false},
      {60, 500, 5.9f, true}, {15, 250, 4.3f, true}, {15, 900, 3.2f, false},
  };
  // Size 15 at 500 gives 2.65 + 0.9 = 3.55 degrees, so 3.5 is in and 3.6 out. At 900 it gives
  // 3.15, so 3.2 is out; size 60 at 500 gives 6.25.
  for (const auto& c : cases) {
    // AddTarget only appends, so in a shared scene the targets of earlier cases could be locked
    // instead.
    WeaponsFixture g;
    GameObject& cam = g.scene->CreateObject(names::kMainCamera);
    cam.transform().SetPosition({0, 150, 0});
    auto& s = cam.AddComponent<TargetIndicator>();
    s.enemyParentObject = g.inProgress;
    s.radius = 0.05f;
    // Shorter than one frame, so a candidate locks within the three steps and the lock tells
    // whether it was one.
    s.aimingTime = 0.001f;
    s.Awake();
    // Sine and cosine keep the target exactly at the case's distance, so only the angle varies.
    float r = c.offDegrees * Mathf::Deg2Rad;
    g.AddTarget("T", {std::sin(r) * c.distance, 150, std::cos(r) * c.distance}, Vector3::zero(),
                c.size);
    g.Step(3);
    EXPECT_EQ(static_cast<bool>(s.FrontSightTarget), c.candidate)
        << "size " << c.size << " at " << c.distance << ", " << c.offDegrees << " degrees off";
  }
}

TEST_F(SightTest, TargetsAtOrBelowHeight100AreNeverCandidates) {
  // The camera comes down too, so the target is dead ahead and only its height can exclude it.
  camera->transform().SetPosition({0, 100, 0});
  f.AddTarget("Low", {0, 100, 500});
  f.StepSeconds(2);
  EXPECT_FALSE(sight->FrontSightTarget);
  EXPECT_FLOAT_EQ(sight->curLoadingFraction, 0.0f);
}

TEST_F(SightTest, FarIndicatorOutOfRangeAndTheRangeLimitIsInclusive) {
  sight->maxTargetingDistance = 1000;
  TrajectoryCreator& target = f.AddTarget("Far", {0, 150, 1200});
  f.StepSeconds(1.5);
  EXPECT_TRUE(farIndicator->activeSelf());
  EXPECT_FLOAT_EQ(sight->curLoadingFraction, 0.0f);
  EXPECT_FALSE(sight->FrontSightTarget);

  target.transform().SetPosition({0, 150, 1000});
  f.StepSeconds(1.5);
  EXPECT_FALSE(farIndicator->activeSelf());
  EXPECT_EQ(sight->FrontSightTarget.get(), &target.gameObject());

  // An in-range candidate hides the far one's indicator, whatever the list order.
  f.AddTarget("Farther", {0, 150, 1500});
  f.Step();
  EXPECT_FALSE(farIndicator->activeSelf());
}

TEST_F(SightTest, BetterCentredLockedTargetWinsWithoutNewAimingTime) {
  // A is about 0.6 degrees off and B 2.3, both inside the 3.55 degree cone, so both gather aiming
  // time.
  TrajectoryCreator& a = f.AddTarget("A", {5, 150, 500});
  TrajectoryCreator& b = f.AddTarget("B", {20, 150, 500});
  f.StepSeconds(1.2);
  EXPECT_EQ(sight->FrontSightTarget.get(), &a.gameObject());
  a.transform().SetPosition({25, 150, 500});
  b.transform().SetPosition({2, 150, 500});
  // A, now 2.9 degrees off, is still in the cone; B wins in a single frame only because its aiming
  // time is already complete.
  f.Step();
  EXPECT_EQ(sight->FrontSightTarget.get(), &b.gameObject());
}

TEST_F(SightTest, ArcPointCountRoundsHalvesToEven) {
  sight->numVertices_load = 3;  // the count is round(fraction * 4) + 1
  // Rebuilds the arc's points, since Awake ran in SetUp before the vertex count was changed.
  sight->Initialization();
  ASSERT_EQ(sight->vertices_load.size(), 5u);
  struct Case {
    float fraction;
    int points;
  } cases[] = {{0, 1}, {-0.2f, 1}, {0.375f, 3}, {0.625f, 3}, {0.875f, 5}, {1, 5}, {1.7f, 5}};
  // 0.625 * 4 = 2.5 rounds to 2 and gives 3 points, where rounding halves up would give 4; 0.875 *
  // 4 = 3.5 rounds to 4 and gives 5. Fractions outside 0 to 1 count as the nearer end.
  for (const auto& c : cases) {
    sight->LoadingRingFraction(c.fraction);
    EXPECT_EQ(sight->loadingCircle->positionCount(), c.points) << c.fraction;
  }
  // The arc starts at the top; the outer ring closes on its first point.
  EXPECT_NEAR(sight->vertices_load[0].y, sight->radius_load, 1e-6);
  const auto& ring = sight->ringRenderer->positions;
  ASSERT_EQ(ring.size(), 38u);
  EXPECT_NEAR(ring[36].x, ring[0].x, 1e-5);
  EXPECT_NEAR(ring[36].y, ring[0].y, 1e-5);
}

TEST_F(SightTest, ProgressStandsStillWhilePausedButTheRingsFollowTheCamera) {
  f.AddTarget("MI-8", {0, 150, 500});
  f.StepSeconds(0.5);
  float progress = sight->curLoadingFraction;
  Time::SetTimeScale(0);
  // Ten units up puts the target only about 1.1 degrees off, so it stays in the cone and leaving
  // it cannot explain the progress.
  camera->transform().SetPosition({0, 160, 0});
  f.StepSeconds(1.0);
  EXPECT_FLOAT_EQ(sight->curLoadingFraction, progress);
  EXPECT_EQ(sight->ringRenderer->transform().position(), Vector3(0, 160, 1));
  // The time scale is global and would otherwise stay 0 for later tests.
  Time::SetTimeScale(1);
}

}  // namespace
}  // namespace cg_test
