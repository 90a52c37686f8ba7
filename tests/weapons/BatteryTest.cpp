// BatteryTest.cpp -- the HAWK and S-300 batteries: choice by name and range, firing cadence,
// the head's turn rates, the rails' stepwise reload and the S-300's slots and pauses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "battle/TrajectoryCreator.h"
#include "platform/core/Random.h"
#include "platform/render/ParticleSystem.h"
#include "tests/weapons/BatteryFixture.h"
#include "weapons/BatteryTargetSnapshot.h"
#include "weapons/HAWKAllSystemsControl.h"
#include "weapons/HAWKHorVertRotControl.h"
#include "weapons/HAWKMissileControl.h"
#include "weapons/HAWKNavigationControl.h"
#include "weapons/HAWKSpawnDestroymissilesInCheckpoints.h"
#include "weapons/S300AllSystemsControl.h"
#include "weapons/S300MissileControl.h"
#include "weapons/S300NavigationControl.h"
#include "weapons/S300SpawnDestroymissilesInCheckpoints.h"

namespace cg_test {
namespace {

struct Launch {
  double at;         // seconds after activation
  std::string rail;  // HAWKMissile_0 (left), _1 (centre), _2 (right)
  GameObject* target;
};

// Objects met so far, held by weak reference: a missile destroyed and a new one made at the same
// address is still a new one.
struct SeenObjects {
  std::vector<Ref<GameObject>> refs;
  bool New(GameObject& object) {
    for (const Ref<GameObject>& r : refs)
      if (r.get() == &object) return false;
    refs.emplace_back(&object);
    return true;
  }
};

// Steps until the cycle is over, noting each missile when it leaves its rail.
std::vector<Launch> RunHawkCycle(BatteryFixture& f, double seconds = 10.0) {
  std::vector<Launch> launches;
  SeenObjects seen;
  f.hawk->ActivateSystem();
  for (int i = 1; i <= static_cast<int>(seconds / f.dt); ++i) {
    f.Step();
    for (HAWKMissileControl* m : f.Flying<HAWKMissileControl>())
      if (seen.New(m->gameObject()))
        launches.push_back({i * f.dt, m->gameObject().name(), m->FrontSightTarget.get()});
    if (!f.hawk->IsSystemWorking() && i > 2) break;
  }
  return launches;
}

struct HawkTest : BatteryFixture {
  HawkTest() {
    hawk->UnlockLockSystem(true, false);
    hawk->ReloadeMissiles(1.0f);
    hawk->SetParamsToSystem(0.0f);  // every turn completes in one frame: the cadence shows
    Step(2);                        // the rails' missiles take their places
  }
};

TEST(HawkBatteryTest, ThreeHelicoptersGetOneMissileEachLeftCentreRight) {
  HawkTest f;
  f.AddAircraft("MI-8", {0, 150, 1000});
  f.AddAircraft("KA-52", {300, 150, 1500});
  f.AddAircraft("MI-8", {-300, 150, 2000});
  f.AddAircraft("MIG-31", {0, 700, 1200});  // an aeroplane: not the HAWK's
  ASSERT_EQ(f.hawkRails->InLauncherMisslesLeft(), 3);

  std::vector<Launch> launches = RunHawkCycle(f);
  ASSERT_EQ(launches.size(), 3u);
  EXPECT_EQ(launches[0].rail, "HAWKMissile_0");
  EXPECT_EQ(launches[1].rail, "HAWKMissile_1");
  EXPECT_EQ(launches[2].rail, "HAWKMissile_2");
  EXPECT_GE(launches[0].at, 0.1 - 1e-9);
  std::set<GameObject*> targets;
  for (std::size_t i = 0; i < launches.size(); ++i) {
    targets.insert(launches[i].target);
    ASSERT_NE(launches[i].target, nullptr);
    EXPECT_NE(launches[i].target->name(), "MIG-31");
    if (i > 0) {
      EXPECT_GE(launches[i].at - launches[i - 1].at, 0.25 - 1e-9) << i;
    }
  }
  EXPECT_EQ(targets.size(), 3u);
  EXPECT_FALSE(f.hawk->IsSystemWorking());
  EXPECT_EQ(f.hawk->InSystemMissilesLeft(), 0);
}

TEST(HawkBatteryTest, OneHelicopterGetsOneMissileAndTheCycleEndsWithTwoOnTheRails) {
  HawkTest f;
  TrajectoryCreator& heli = f.AddAircraft("MI-8", {0, 150, 1000});
  std::vector<Launch> launches = RunHawkCycle(f);
  ASSERT_EQ(launches.size(), 1u);
  EXPECT_EQ(launches[0].target, &heli.gameObject());
  EXPECT_EQ(heli.aimingMissileNum, 1);
  EXPECT_EQ(heli.aiminType, 2);
  EXPECT_FALSE(f.hawk->IsSystemWorking());
  EXPECT_EQ(f.hawk->InSystemMissilesLeft(), 2);
}

TEST(HawkBatteryTest, RangeBandBoundsChoice) {
  struct Case {
    float distance;
    bool chosen;
  };
  for (Case c : {Case{399, false}, Case{400, true}, Case{4000, true}, Case{4001, false}}) {
    HawkTest f;
    // Straight out from the cart, level with it: the distance is exactly the one asked for.
    Vector3 cart = f.hawkNav->transform().position();
    TrajectoryCreator& heli = f.AddAircraft("KA-52", cart + Vector3(0, 0, c.distance));
    std::vector<Launch> launches = RunHawkCycle(f);
    EXPECT_EQ(launches.size(), c.chosen ? 1u : 0u) << c.distance;
    EXPECT_EQ(heli.aimingMissileNum, c.chosen ? 1 : 0) << c.distance;
  }
}

TEST(HawkBatteryTest, AimingTimeOf15SecondsTurnsAt12And6DegreesPerSecond) {
  BatteryFixture f;
  f.hawk->UnlockLockSystem(true, false);
  f.hawk->ReloadeMissiles(1.0f);
  f.hawk->SetParamsToSystem(15.0f);
  f.Step(2);
  // Far out to the right and high: both axes turn for several seconds.
  f.AddAircraft("MI-8", f.hawkNav->transform().position() + Vector3(3000, 1700, 0));
  f.hawk->ActivateSystem();
  f.StepSeconds(1.0);  // past the 100 ms first wait
  GameObject* yaw = f.hawkHead->horisontalRotGO.get();
  GameObject* pitch = f.hawkHead->verticalRotGO.get();
  float yaw0 = yaw->transform().localEulerAngles().y;
  float pitch0 = pitch->transform().localEulerAngles().z;
  f.StepSeconds(1.0);
  EXPECT_NEAR(yaw->transform().localEulerAngles().y - yaw0, 12.0f, 0.05f);
  EXPECT_NEAR(pitch->transform().localEulerAngles().z - pitch0, 6.0f, 0.05f);
  EXPECT_TRUE(f.hawk->IsSystemWorking());
}

TEST(HawkBatteryTest, AimsAboveItsHighestElevationFromThereAndReturnsToRestAfterTheCycle) {
  HawkTest f;
  // 62 degrees up: the rails stop at 30, and the missile leaves from there.
  TrajectoryCreator& heli =
      f.AddAircraft("MI-8", f.hawkNav->transform().position() + Vector3(0, 1500, 800));
  std::vector<Launch> launches = RunHawkCycle(f, 0.3);
  ASSERT_EQ(launches.size(), 1u);
  EXPECT_EQ(launches[0].target, &heli.gameObject());
  EXPECT_NEAR(f.hawkHead->verticalRotGO->transform().localEulerAngles().z, 30.0f, 0.2f);
  EXPECT_FALSE(f.hawk->IsSystemWorking());
  f.StepSeconds(0.4);
  EXPECT_NEAR(f.hawkHead->verticalRotGO->transform().localEulerAngles().z, 30.0f, 0.2f)
      << "the head waits 500 ms before it turns back";
  f.StepSeconds(0.2);
  EXPECT_NEAR(f.hawkHead->verticalRotGO->transform().localEulerAngles().z, 0.0f, 0.2f);
}

TEST(HawkBatteryTest, RailsRefillAtAQuarterHalfAndThreeQuarters) {
  struct Case {
    float progress;
    int loadedAfter;
  };
  // Two missiles left (the centre and right rails): only three quarters tops them up.
  for (Case c : {Case{0.3f, 2}, Case{0.6f, 2}, Case{0.8f, 3}, Case{1.5f, 3}, Case{-1.0f, 2}}) {
    BatteryFixture f;
    f.hawk->UnlockLockSystem(true, false);
    f.hawkRails->SpawnDestroyMissiles(false, true, true);
    f.Step(2);
    f.hawk->ReloadeMissiles(c.progress);
    f.Step(2);
    EXPECT_EQ(f.hawk->InSystemMissilesLeft(), c.loadedAfter) << c.progress;
    // The flags tell the truth: one missile object per loaded rail.
    GameObject* handler = f.hawkRails->MissileHandler.get();
    int objects = 0;
    for (const char* name : {"HAWKMissile_0", "HAWKMissile_1", "HAWKMissile_2"})
      objects += handler->FindChild(name) ? 1 : 0;
    EXPECT_EQ(objects, c.loadedAfter) << c.progress;
  }
  // From empty, a quarter loads the right rail only; with the left one loaded, a half swaps
  // it for the centre and right ones.
  BatteryFixture f;
  f.hawk->UnlockLockSystem(true, false);
  f.hawk->ReloadeMissiles(0.3f);
  f.Step(2);
  EXPECT_FALSE(f.hawkRails->MissileInSpawnPointLeft);
  EXPECT_TRUE(f.hawkRails->MissileInSpawnPointRight);
  f.hawkRails->SpawnDestroyMissiles(true, false, false);
  f.Step(2);
  f.hawk->ReloadeMissiles(0.6f);
  f.Step(2);
  EXPECT_FALSE(f.hawkRails->MissileInSpawnPointLeft);
  EXPECT_TRUE(f.hawkRails->MissileInSpawnPointCenter);
  EXPECT_TRUE(f.hawkRails->MissileInSpawnPointRight);
  EXPECT_EQ(f.hawkRails->MissileHandler->FindChild("HAWKMissile_0"), nullptr);
}

TEST(BatterySnapshotTest, SortsByWorldZWithEmptyEntriesFirstAndChoosesTheNearestInZ) {
  BatteryFixture f;
  TrajectoryCreator& far = f.AddAircraft("MI-8", {0, 150, 3000});
  f.AddAircraft("MI-8", {0, 150, 2000});
  TrajectoryCreator& near = f.AddAircraft("KA-52", {0, 150, 1000});
  f.list->targetArray[1].reset();  // an aircraft removed since the last rebuild
  std::vector<Ref<GameObject>> targets;
  std::vector<Ref<TrajectoryCreator>> paths;
  BatteryTargetSnapshot::Take(f.list, &targets, &paths);
  ASSERT_EQ(targets.size(), 3u);
  EXPECT_EQ(targets[0].get(), nullptr);
  EXPECT_EQ(targets[1].get(), &near.gameObject());
  EXPECT_EQ(targets[2].get(), &far.gameObject());
  EXPECT_EQ(paths[1].get(), &near);
  EXPECT_EQ(BatteryTargetSnapshot::Choose(targets, paths, {"MI-8"}, Vector3::zero(), 0, 1e9f), 2)
      << "by name";
}

// [SECTION] S-300

struct S300Test : BatteryFixture {
  S300Test() { s300->UnlockLockSystem(true, false); }
  // Launch times (s after activation) and the slot each came from, over `seconds`.
  std::vector<double> Cycle(double seconds, std::vector<std::string>* puffs = nullptr) {
    std::vector<double> at;
    SeenObjects seen;
    s300->ActivateSystem();
    for (int i = 1; i <= static_cast<int>(seconds / dt); ++i) {
      Step();
      for (S300MissileControl* m : Flying<S300MissileControl>())
        if (seen.New(m->gameObject())) {
          at.push_back(i * dt);
          if (puffs)
            for (GameObject* p : {s300Slots->StartPuffOne.get(), s300Slots->StartPuffTwo.get(),
                                  s300Slots->StartPuffThree.get(), s300Slots->StartPuffFour.get()})
              if (p->activeSelf() &&
                  std::find(puffs->begin(), puffs->end(), p->name()) == puffs->end())
                puffs->push_back(p->name());
        }
      if (!s300->IsSystemWorking() && i > 2) break;
    }
    return at;
  }
};

TEST(S300BatteryTest, PausesBetweenLaunchesFollowTheAimingTimeWithOneSpreadPerCall) {
  struct Case {
    float aimingTime;
    double lowest, highest;  // seconds between two launches
  };
  for (Case c : {Case{10.0f, 9.25, 11.25}, Case{0.0f, 0.26, 1.25}}) {
    for (std::uint64_t seed : {1u, 2u, 3u}) {
      Random::Seed(seed);
      S300Test f;
      f.s300->SetParamsToSystem(c.aimingTime);
      for (int i = 0; i < 4; ++i)
        f.AddAircraft("IL-76", {float(i) * 200.0f, 500, 3000});
      std::vector<double> at = f.Cycle(60.0);
      ASSERT_EQ(at.size(), 4u) << c.aimingTime;
      EXPECT_GE(at[0], 0.1 - 1e-9);
      double pause = at[1] - at[0];
      EXPECT_GE(pause, c.lowest - f.dt) << c.aimingTime << " seed " << seed;
      EXPECT_LE(pause, c.highest + f.dt) << c.aimingTime << " seed " << seed;
      for (std::size_t i = 2; i < at.size(); ++i)
        EXPECT_NEAR(at[i] - at[i - 1], pause, f.dt + 1e-9) << "launch " << i;
    }
  }
}

TEST(S300BatteryTest, NeverChoosesOutsideItsBandOrAHelicopter) {
  struct Case {
    const char* name;
    float distance;
    bool chosen;
  };
  for (Case c :
       {Case{"MIG-31", 999, false}, Case{"MIG-31", 1000, true}, Case{"TU-160", 10000, true},
        Case{"TU-160", 10001, false}, Case{"MI-8", 2000, false}}) {
    S300Test f;
    Vector3 truck = f.s300Nav->transform().position();
    TrajectoryCreator& plane = f.AddAircraft(c.name, truck + Vector3(0, 0, c.distance));
    EXPECT_EQ(f.Cycle(2.0).size(), c.chosen ? 1u : 0u) << c.name << " " << c.distance;
    EXPECT_EQ(plane.aimingMissileNum, c.chosen ? 1 : 0);
  }
}

TEST(S300BatteryTest, EachLaunchShowsItsOwnPuffAndEveryCycleStartsWithFourMissiles) {
  S300Test f;
  for (GameObject* p : {f.s300Slots->StartPuffOne.get(), f.s300Slots->StartPuffFour.get()})
    EXPECT_FALSE(p->activeSelf()) << "puffs start hidden";
  f.s300->SetParamsToSystem(0.0f);
  f.AddAircraft("MIG-31", {0, 700, 3000});
  f.AddAircraft("TU-160", {500, 900, 4000});
  std::vector<std::string> puffs;
  EXPECT_EQ(f.Cycle(10.0, &puffs).size(), 2u);
  EXPECT_EQ(puffs, (std::vector<std::string>{"StartPuffOne", "StartPuffTwo"}));
  EXPECT_EQ(f.s300->InSystemMissilesLeft(), 2);

  f.AddAircraft("IL-76", {-500, 500, 3500});
  f.AddAircraft("IL-76", {-900, 500, 3500});
  f.s300->ActivateSystem();
  f.Step();
  EXPECT_EQ(f.s300->InSystemMissilesLeft(), 4) << "a new cycle refills every slot";
}

}  // namespace
}  // namespace cg_test
