// CurrentAirCruftsStateTest.cpp -- the in-flight list: rebuild cadence, entries and the cap.
#include <gtest/gtest.h>

#include "battle/CurrentAirCruftsState.h"
#include "battle/ObjectParams.h"
#include "battle/TrajectoryCreator.h"
#include "names/SceneNames.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"

namespace {

using namespace cg;

// Runs the in-flight list against a small real scene. The fixture puts the list component on the
// parent object and hangs containers under it, and the list fills its slots from those children. A
// test reports a change by raising changeCount itself, then steps the world up to the next tenth
// frame or calls Rebuild directly.
struct ListFixture {
  // Each reference below is made from the member above it, so the world has to stay first.
  World world;
  Scene& scene = world.CreateActiveScene("T");
  GameObject& inProgress = scene.CreateObject(names::kInProgress);
  CurrentAirCruftsState& list = inProgress.AddComponent<CurrentAirCruftsState>();

  GameObject& AddContainer(const std::string& aircraft, float size, bool withAircraft = true) {
    GameObject& c = inProgress.AddChild(aircraft + "_Conteiner");
    auto& params = c.AddComponent<ObjectParams>();
    params.ObjectWithSphereName = aircraft;
    params.SphereInerpretationSize = size;
    c.AddChild(names::kCheckPoints);
    // Without the aircraft, ObjectWithSphereName names a child that does not exist.
    if (withAircraft) c.AddChild(aircraft).AddComponent<TrajectoryCreator>();
    return c;
  }
};

TEST(CurrentAirCruftsState, RebuildsOnlyOnEveryTenthFrameAfterAChange) {
  ListFixture f;
  f.AddContainer("MI-8", 12);
  f.world.Step(0.02);  // frame 0: nothing changed yet
  EXPECT_EQ(f.list.targetsNum, 0);
  EXPECT_EQ(f.list.targetArray.size(), 1500u);
  ++f.list.changeCount;
  for (int i = 0; i < 9; ++i)
    f.world.Step(0.02);  // frames 1..9
  EXPECT_EQ(f.list.targetsNum, 0);
  f.world.Step(0.02);  // frame 10
  ASSERT_EQ(f.list.targetsNum, 1);
  EXPECT_EQ(f.list.enemyChanged, 1);
  EXPECT_EQ(f.list.targetArray[0]->name(), "MI-8");
  EXPECT_TRUE(f.list.trajectoryCreator[0]);
  EXPECT_FLOAT_EQ(f.list.initialAngleThresholds[0], 12.0f);

  // Paused frames are not counted.
  ++f.list.changeCount;
  Time::SetTimeScale(0.0f);
  for (int i = 0; i < 30; ++i)
    f.world.Step(0.02);
  // Frames 0 to 10 make 11; the 30 paused steps add nothing.
  EXPECT_EQ(f.list.frameCounter, 11);
  Time::SetTimeScale(1.0f);
}

TEST(CurrentAirCruftsState, EntriesWithoutAnAircraftOrParamsStayEmpty) {
  ListFixture f;
  f.AddContainer("KA-52", 18, /*withAircraft=*/false);
  f.inProgress.AddChild("Debris");
  f.list.defaultThreshold = 3.0f;
  f.world.Step(0.02);
  f.list.changeCount = 5;
  // A direct call, so the tenth-frame rule plays no part here.
  f.list.Rebuild();
  // Both children take a slot. The container keeps its own size of 18, while Debris has no params
  // and gets the default 3.
  ASSERT_EQ(f.list.targetsNum, 2);
  EXPECT_FALSE(f.list.targetArray[0]);
  EXPECT_FALSE(f.list.trajectoryCreator[0]);
  EXPECT_FLOAT_EQ(f.list.initialAngleThresholds[0], 18.0f);
  EXPECT_FALSE(f.list.targetArray[1]);
  EXPECT_FLOAT_EQ(f.list.initialAngleThresholds[1], 3.0f);
}

TEST(CurrentAirCruftsState, KeepsOnlyTheFirst1500) {
  ListFixture f;
  for (int i = 0; i < 1600; ++i)
    f.AddContainer("MI-8", 10);
  f.world.Step(0.02);
  ++f.list.changeCount;
  for (int i = 0; i < 10; ++i)
    f.world.Step(0.02);
  EXPECT_EQ(f.list.targetsNum, 1500);
  EXPECT_EQ(f.list.targetArray.size(), 1500u);
  // All containers share one name, so the last slot is compared by pointer; children 1500 to 1599
  // are left out.
  EXPECT_EQ(f.list.targetArray[1499].get(), f.inProgress.GetChild(1499)->FindChild("MI-8"));
}

}  // namespace
