// TargetPositionsTest.cpp -- the packed positions read as the transforms do, within a frame too.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/CurrentAirCruftsState.h"
#include "battle/TargetPositions.h"
#include "names/SceneNames.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"

namespace {

using namespace cg;

// Aircraft under a holder that stands away from the origin, so a parent's move counts.
struct PositionsFixture {
  World world;
  Scene& scene = world.CreateActiveScene("T");
  GameObject& holder = scene.CreateObject(names::kInProgress);
  std::vector<Ref<GameObject>> targets;
  TargetPositions table;

  PositionsFixture() { holder.transform().SetPosition({10, 0, 0}); }
  GameObject& Add(const std::string& name, Vector3 at) {
    GameObject& container = holder.AddChild(name + "_Conteiner");
    GameObject& aircraft = container.AddChild(name);
    aircraft.transform().SetPosition(at);
    targets.emplace_back(&aircraft);
    return aircraft;
  }
  // Every entry against what its transform reads now.
  void ExpectInStep(const char* when) {
    table.Refresh(targets, static_cast<int>(targets.size()));
    for (std::size_t i = 0; i < targets.size(); ++i)
      if (GameObject* g = targets[i].get()) {
        Vector3 now = g->transform().position();
        Vector3 kept = table.Position(static_cast<int>(i));
        EXPECT_TRUE(now.x == kept.x && now.y == kept.y && now.z == kept.z)
            << when << ": " << g->name() << " reads " << ToString(now) << ", packed "
            << ToString(kept);
      }
  }
};

TEST(TargetPositions, FollowEveryMoveWithinTheFrame) {
  PositionsFixture f;
  GameObject& a = f.Add("A", {0, 100, 500});
  GameObject& b = f.Add("B", {50, 200, 900});
  f.ExpectInStep("first look");
  // Each change lands between two scans of one frame, as one aircraft's step lands between two
  // missiles' steps.
  a.transform().SetPosition({1, 101, 501});
  f.ExpectInStep("own move");
  b.parent()->transform().localPosition = {5, 5, 5};
  f.ExpectInStep("container moved");
  f.holder.transform().localRotation = Quaternion::Euler({0, 30, 0});
  f.ExpectInStep("holder turned");
  a.transform().localScale = {2, 2, 2};  // its own scale does not move it
  b.parent()->transform().localScale = {2, 2, 2};
  f.ExpectInStep("scaled");
  b.SetParent(&f.holder);
  b.transform().localPosition = {0, 0, 0};
  f.ExpectInStep("reparented");
  b.SetParent(nullptr);  // a root keeps no world values: read every time
  b.transform().localPosition = {7, 7, 7};
  f.ExpectInStep("at the root");
  f.world.Step(0.02);
  a.transform().Translate({0, 0, 3});
  f.ExpectInStep("next frame");
}

TEST(TargetPositions, ADestroyedTargetKeepsItsLastPositionAndItsRefReadsEmpty) {
  PositionsFixture f;
  GameObject& a = f.Add("A", {0, 100, 500});
  f.Add("B", {50, 200, 900});
  f.ExpectInStep("first look");
  Vector3 was = f.table.Position(0);
  f.scene.DestroyImmediate(a.parent());  // mid-frame, between two scans
  f.ExpectInStep("after the destroy");
  EXPECT_FALSE(f.targets[0]);
  EXPECT_EQ(f.table.Position(0), was);
  // A new aircraft in the same entry (maybe at the freed address) is read, not taken for the old.
  GameObject& c = f.Add("C", {3, 4, 5});
  f.targets.pop_back();
  f.targets[0] = &c;
  f.table.ListChanged();
  f.ExpectInStep("entry reused");
  EXPECT_EQ(f.table.Position(0), Vector3(3, 4, 5));
}

TEST(TargetPositions, LetGoOfTransformsTheyNoLongerStandFor) {
  PositionsFixture f;
  GameObject& a = f.Add("A", {0, 100, 500});
  GameObject& b = f.Add("B", {50, 200, 900});
  f.ExpectInStep("first look");
  EXPECT_NE(a.transform().worldChangeFlag(), nullptr);
  // Rebuilt in another order and shorter: B first, A dropped.
  f.targets = {Ref<GameObject>(&b)};
  f.table.ListChanged();
  f.ExpectInStep("rebuilt");
  EXPECT_EQ(a.transform().worldChangeFlag(), nullptr);
  EXPECT_NE(b.transform().worldChangeFlag(), nullptr);
  {
    // A second table over the same aircraft reads them through their objects.
    TargetPositions other;
    other.Refresh(f.targets, 1);
    b.transform().SetPosition({9, 9, 9});
    other.Refresh(f.targets, 1);
    EXPECT_EQ(other.Position(0), b.transform().position());
  }
  f.ExpectInStep("beside a second table");
  auto table = std::make_unique<TargetPositions>();
  std::vector<Ref<GameObject>> one{Ref<GameObject>(&a)};
  table->Refresh(one, 1);
  EXPECT_NE(a.transform().worldChangeFlag(), nullptr);
  table.reset();  // a table that dies leaves no flag behind for the transform to write
  EXPECT_EQ(a.transform().worldChangeFlag(), nullptr);
  a.transform().SetPosition({1, 2, 3});
}

TEST(TargetPositions, TheListHandsOutItsTargetsPositions) {
  World world;
  Scene& scene = world.CreateActiveScene("T");
  GameObject& inProgress = scene.CreateObject(names::kInProgress);
  auto& list = inProgress.AddComponent<CurrentAirCruftsState>();
  world.Step(0.02);
  GameObject& a = inProgress.AddChild("A");
  a.transform().SetPosition({1, 2, 3});
  list.targetArray[0] = &a;
  list.targetsNum = 1;
  EXPECT_EQ(list.ScanCount(), 1);
  EXPECT_EQ(list.TargetPositionsNow().Position(0), Vector3(1, 2, 3));
  a.transform().SetPosition({4, 5, 6});
  EXPECT_EQ(list.TargetPositionsNow().Position(0), Vector3(4, 5, 6));
  list.targetsNum = -3;
  EXPECT_EQ(list.ScanCount(), 0);
}

}  // namespace
