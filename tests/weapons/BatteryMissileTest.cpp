// BatteryMissileTest.cpp -- the batteries' missiles: the HAWK's unguided second and fixed turn
// rate, the S-300's vertical start, the fuse, and what an end leaves behind.
#include <gtest/gtest.h>

#include <cmath>

#include "battle/BattleStats.h"
#include "battle/TrajectoryCreator.h"
#include "names/SceneNames.h"
#include "tests/weapons/BatteryFixture.h"
#include "weapons/HAWKMissileControl.h"
#include "weapons/MissileStats.h"
#include "weapons/S300MissileControl.h"
#include "weapons/SelectAndLaunchRocket.h"

namespace cg_test {
namespace {

// Fires a copy of `templateName` from a launch point at `from` facing `facing`.
template <class M>
M& Fire(BatteryFixture& f, const char* templateName, GameObject* target, Vector3 from,
        Quaternion facing) {
  GameObject& point = f.scene->CreateObject("LaunchPoint");
  point.transform().SetPositionAndRotation(from, facing);
  // The shot takes the same launcher call for both missile classes; the template name decides
  // which missile is copied.
  f.missiles->GetComponent<SelectAndLaunchRocket>()->SelectAndLaunchMissileByName(templateName,
                                                                                  target, &point);
  // Flying lists the children in order, so the newest missile is the last one. The launch must
  // have produced an M, since an empty list has no last element.
  return *f.Flying<M>().back();
}

float DegreesBetween(Vector3 a, Vector3 b) {
  return Vector3::Angle(a, b);
}

TEST(BatteryMissileTest, HawkFliesStraightForASecondThenTurnsAt15DegreesPerSecondAndBursts) {
  BatteryFixture f;
  // The statistics are a singleton that outlives each fixture, so they are reset before exact
  // counts are checked.
  BattleStats::Instance().Reset();
  // Stationary, off the launch axis by 45 degrees, so the turn shows.
  TrajectoryCreator& target = f.AddAircraft("MI-8", {700, 150, 700});
  target.aimingMissileNum = 1;  // counted by the battery that chose it
  HAWKMissileControl& m = Fire<HAWKMissileControl>(f, names::kHAWKMissile, &target.gameObject(),
                                                   {0, 150, 0}, Quaternion::identity());
  f.Step();  // launch
  Vector3 heading = m.transform().forward();
  f.StepSeconds(0.98);
  EXPECT_LT(DegreesBetween(heading, m.transform().forward()), 0.01f) << "unguided for 1 s";
  // These two frames cross the end of the unguided second, so the next measurement lies wholly
  // within guided flight. Only about 15 of at least 45 degrees are used up in it, so the turn rate
  // stays at its limit.
  f.Step(2);
  Vector3 before = m.transform().forward();
  f.StepSeconds(1.0);
  EXPECT_NEAR(DegreesBetween(before, m.transform().forward()), 15.0f, 0.1f);

  float closest = 1e9f;
  // Holds a verdict rather than a running count: -1 if the missile never ends within the loop, 0
  // if it ends while still closing, 1 if the distance has grown.
  int framesAfterClosest = -1;
  for (int i = 0; i < 2000 && m.isLaunched; ++i) {
    f.Step();
    float d = Vector3::Distance(m.transform().position(), target.transform().position());
    if (m.isLaunched) {
      closest = std::min(closest, d);
      continue;
    }
    // This frame's distance is not merged into closest. Live distances of 40 and 31 followed by 33
    // at the end therefore give 1.
    framesAfterClosest = d > closest ? 1 : 0;
  }
  EXPECT_FALSE(m.isLaunched);
  EXPECT_EQ(framesAfterClosest, 1) << "bursts on the frame the distance grows again";
  EXPECT_LT(closest, 35.0f);
  EXPECT_FLOAT_EQ(target.CurrentHP, 0.0f) << "100 damage";
  EXPECT_EQ(target.aimingMissileNum, 0) << "the battery's count is taken back";
  EXPECT_TRUE(m.Explosion->activeSelf());
  EXPECT_EQ(MissileStats::hits(MissileStats::Family::HAWK), 1);
  // A HAWK shot must not be booked under another missile family.
  EXPECT_EQ(MissileStats::fired(MissileStats::Family::Shoulder), 0);
}

TEST(BatteryMissileTest, S300ClimbsStraightUpForItsPushWhateverWayTheTubeFaces) {
  // Each facing gets a fresh fixture, so the second missile starts from the same scene state as
  // the first.
  for (Quaternion facing : {Quaternion::identity(), Quaternion::Euler(30, 120, 10)}) {
    BatteryFixture f;
    TrajectoryCreator& target = f.AddAircraft("TU-160", {3000, 900, 3000});
    S300MissileControl& m =
        Fire<S300MissileControl>(f, names::kS300Missile, &target.gameObject(), {0, 10, 0}, facing);
    // The start position is taken after launch, so the climb measures the push alone.
    f.Step(2);
    Vector3 start = m.transform().position();
    f.StepSeconds(0.5);
    Vector3 climb = m.transform().position() - start;
    EXPECT_NEAR(climb.x, 0.0f, 1e-3f);
    EXPECT_NEAR(climb.z, 0.0f, 1e-3f);
    EXPECT_GT(climb.y, 15.0f);
    EXPECT_LT(DegreesBetween(m.transform().forward(), Vector3::up()), 0.01f);
    // Then it turns towards the target, 25 degrees per second at most.
    f.StepSeconds(0.2);
    Vector3 before = m.transform().forward();
    f.StepSeconds(1.0);
    float turned = DegreesBetween(before, m.transform().forward());
    // The target lies more than 75 degrees from vertical, so one second cannot complete the turn.
    // The lower bound shows that it turned for nearly the whole second; the upper one allows 0.1
    // degree over the limit.
    EXPECT_GT(turned, 20.0f);
    EXPECT_LT(turned, 25.1f);
  }
}

TEST(BatteryMissileTest, S300KeepsItsHeadingOnItsFirstGuidedFrameAgainstAMovingTarget) {
  BatteryFixture f;
  // Moving: the closing speed exceeds 0.1 while the motor's speed is still 0, so the lead time
  // is not a number for that one frame.
  TrajectoryCreator& target = f.AddAircraft("MIG-31", {2000, 800, 3000}, {-200, 0, 0});
  S300MissileControl& m = Fire<S300MissileControl>(f, names::kS300Missile, &target.gameObject(),
                                                   {0, 10, 0}, Quaternion::identity());
  // Stops on the first frame on which guidance has a target, or when the missile ends; the cap of
  // 100 frames keeps a missile that never gets there from hanging the test.
  for (int i = 0; i < 100 && (m.LaunchRocket || (m.isLaunched && !m.targetCurrentTransform)); ++i)
    f.Step();
  ASSERT_TRUE(m.targetCurrentTransform) << "guidance started";
  EXPECT_LT(DegreesBetween(m.transform().forward(), Vector3::up()), 0.01f);
  f.Step();
  // One more frame is enough to show a turn: at 25 degrees per second, a 0.02 s frame allows 0.5
  // degrees.
  EXPECT_GT(DegreesBetween(m.transform().forward(), Vector3::up()), 0.1f);
}

TEST(BatteryMissileTest, AFailureLeavesSmokeButNoBurstAndGivesTheCountBack) {
  BatteryFixture f;
  BattleStats::Instance().Reset();
  TrajectoryCreator& target = f.AddAircraft("MIG-31", {0, 800, 60000});  // out of reach
  target.aimingMissileNum = 1;
  HAWKMissileControl& m = Fire<HAWKMissileControl>(f, names::kHAWKMissile, &target.gameObject(),
                                                   {0, 150, 0}, Quaternion::identity());
  // The target is straight ahead but 60 km away, so the flight runs out without a hit. The checks
  // on m must come before the later wait, because the missile object is removed then.
  f.StepSeconds(18.2);
  EXPECT_FALSE(m.isLaunched);
  EXPECT_TRUE(m.isEnded);
  EXPECT_FALSE(m.Explosion->activeSelf()) << "no burst on a failure";
  EXPECT_TRUE(m.Tail->activeSelf()) << "the smoke trail stays";
  EXPECT_FALSE(m.Fire->activeSelf());
  EXPECT_FALSE(m.Missile->activeSelf());
  EXPECT_EQ(target.aimingMissileNum, 0);
  EXPECT_FLOAT_EQ(target.CurrentHP, 100.0f);
  EXPECT_EQ(MissileStats::misses(MissileStats::Family::HAWK), 1);
  f.StepSeconds(6.1);
  // Asks the scene for missiles instead of reading m, whose object should be gone by now.
  EXPECT_TRUE(f.Flying<HAWKMissileControl>().empty()) << "removed 6 s after the end";
}

}  // namespace
}  // namespace cg_test
