// MissileTest.cpp -- lead time, straight flight, fuse, seeker order and the not-a-number frame.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "battle/BattleStats.h"
#include "names/SceneNames.h"
#include "platform/core/Log.h"
#include "tests/weapons/WeaponsFixture.h"
#include "weapons/IglaControl.h"
#include "weapons/MissileMath.h"
#include "weapons/MissileStats.h"
#include "weapons/StingerControl.h"

namespace cg_test {
namespace {

using MissileMath::AccelerationModel;

struct InterceptCase {
  const char* name;
  Vector3 target;
  Vector3 velocity;
  double speed;
  AccelerationModel model;
  double expected;  // NaN: expect not a number
};

TEST(MissileMathTest, TimeToIntercept) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Target 1000 ahead; the missile at the origin.
  const InterceptCase cases[] = {
      // At full speed: distance over closing speed, no acceleration term.
      {"full speed",
       {0, 0, 1000},
       {0, 0, -50},
       650,
       AccelerationModel::ScalesWithSpeed,
       1000.0 / 700.0},
      {"above full speed",
       {0, 0, 1000},
       {0, 0, 0},
       700,
       AccelerationModel::Constant,
       1000.0 / 700.0},
      // Closing speed at most 0.1: no lead at all.
      {"hovering, missile still",
       {0, 0, 1000},
       {0.05f, 0, 0},
       0,
       AccelerationModel::ScalesWithSpeed,
       0.0},
      {"g below 0.1", {0, 0, 1000}, {0, 0, 0}, 0.05f, AccelerationModel::Constant, 0.0},
      // The Igla's effective acceleration is 0 at speed 0: 0/0 gives not a number.
      {"igla at speed 0", {0, 0, 1000}, {50, 0, 0}, 0, AccelerationModel::ScalesWithSpeed, nan},
      // Stinger: a = 178, g = 100: t2 = (sqrt(2*178*1000 + 100^2) - 100) / 178.
      {"stinger accelerating",
       {0, 0, 1000},
       {0, 0, 0},
       100,
       AccelerationModel::Constant,
       (std::sqrt(2.0 * 178 * 1000 + 100.0 * 100.0) - 100.0) / 178.0},
      // Igla at 325: a = 89.
      {"igla half speed",
       {0, 0, 1000},
       {0, 0, 0},
       325,
       AccelerationModel::ScalesWithSpeed,
       (std::sqrt(2.0 * 89 * 1000 + 325.0 * 325.0) - 325.0) / 89.0},
  };
  for (const auto& c : cases) {
    double t = MissileMath::CalculateTimeToIntercept(c.target, Vector3::zero(), c.velocity, c.speed,
                                                     650, 178, c.model);
    if (std::isnan(c.expected)) {
      EXPECT_TRUE(std::isnan(t)) << c.name << ": " << t;
    } else {
      EXPECT_NEAR(t, c.expected, 1e-4) << c.name;
    }
  }
}

TEST(MissileMathTest, ConeTestsFailOnNotANumber) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_TRUE(MissileMath::IsInCone({0, 0, 0}, {0, 0, 1}, {0, 0, 100}, 4));
  EXPECT_TRUE(MissileMath::IsInCone({0, 0, 0}, {0, 0, 1}, {100, 0, 0}, 180));  // 90 is the edge
  EXPECT_FALSE(MissileMath::IsInCone({0, 0, 0}, {0, 0, 1}, {100, 0, -1}, 180));
  EXPECT_FALSE(MissileMath::IsInCone({0, 0, 0}, {0, 0, 1}, {nan, 0, 100}, 360));
}

// The shortcuts of the cone test and the seeker's cull change no answer: around each edge and
// its shortcut margins, float by float, and for points scattered about the edge.
TEST(MissileMathTest, ConeShortcutsAnswerAsTheAngleDoes) {
  const float fullAngles[] = {0.5f, 2.0f, 3.7f, 12.0f, 90.0f, 179.0f, 180.0f, 181.0f, 359.0f};
  for (float full : fullAngles) {
    const MissileMath::ConeTest cone(full);
    const float half = full * 0.5f;
    auto byAngle = [&](float dot) { return std::acos(dot) * MissileMath::kDegPerRad <= half; };
    const double edge = std::cos(static_cast<double>(half) * MissileMath::kRadPerDeg);
    for (double around : {edge - 1e-5, edge, edge + 1e-5}) {
      float dot = static_cast<float>(around);
      for (int i = 0; i < 3000; ++i)
        dot = std::nextafter(dot, -2.0f);
      for (int i = 0; i < 6000; ++i, dot = std::nextafter(dot, 2.0f))
        if (dot >= -1.0f && dot <= 1.0f) {
          ASSERT_EQ(cone.Contains(dot), byAngle(dot)) << full << " " << dot;
        }
    }
  }

  std::mt19937 random(7);
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  const Vector3 axes[] = {Vector3::forward(), Vector3(0.3f, -0.2f, 0.9f),
                          Vector3(0.003f, 0.001f, -0.002f), Vector3(30.0f, 12.0f, 40.0f)};
  for (float full : fullAngles) {
    const MissileMath::ConeTest cone(full);
    for (Vector3 axis : axes) {
      const MissileMath::ConeCull cull(cone, axis);
      const Vector3 a = axis.normalized();
      const Vector3 side = Vector3::Cross(a, Vector3(0.6f, 0.8f, 0.0f)).normalized();
      int culled = 0;
      for (int i = 0; i < 4000; ++i) {
        // A direction near the edge (half the points) or anywhere, at a range from 0 to 10 km.
        float off = i % 2 ? full * 0.5f + unit(random) * 0.2f : 180.0f * (unit(random) + 1.0f);
        Vector3 turn = Quaternion::AngleAxis(off, side) * a;
        Vector3 twist = Quaternion::AngleAxis(360.0f * unit(random), a) * turn;
        float range = i % 7 == 0 ? 1e-6f : std::pow(10.0f, 2.0f * (unit(random) + 1.0f));
        Vector3 origin(unit(random) * 3000.0f, 500.0f, unit(random) * 3000.0f);
        Vector3 point = origin + twist * range;
        float xs[] = {point.x}, ys[] = {point.y}, zs[] = {point.z};
        std::uint8_t maybe = 2;
        cull.Mark(xs, ys, zs, 1, origin, &maybe);
        // The seeker's exact test of the same point.
        Vector3 r = point - origin;
        float distance = r.magnitude();
        Vector3 u = distance > 0.00001f ? r / distance : Vector3::zero();
        bool inside = cone.Contains(Vector3::Dot(u, axis));
        ASSERT_TRUE(maybe == 1 || !inside) << full << " " << off << " " << range;
        culled += maybe == 0;
      }
      if (full <= 12.0f && std::fabs(axis.magnitude() - 1.0f) < 0.1f) {
        EXPECT_GT(culled, 1000) << full;
      }
    }
  }
}

struct MissileTest : ::testing::Test {
  WeaponsFixture f;
  LogCapture log;
  void SetUp() override { BattleStats::Instance().Reset(); }

  // A launch point high over flat ground, facing +Z.
  GameObject& LaunchPoint(Vector3 at = {0, 500, 0}, Quaternion rotation = Quaternion::identity()) {
    GameObject& p = f.scene->CreateObject("LaunchPoint");
    p.transform().SetPositionAndRotation(at, rotation);
    return p;
  }
  template <class M>
  M& Fire(const std::string& name, GameObject* target, GameObject& point) {
    GameObject& missile = f.MissileTemplate(name);
    auto& m = *missile.GetComponent<M>();
    m.FrontSightTarget = target;
    m.lunchPoint = &point;
    m.LaunchRocket = true;
    return m;
  }
};

TEST_F(MissileTest, IglaWithoutTargetFliesStraightUntilItsLifetimeEnds) {
  auto& m = Fire<IglaControl>(names::kIgla, nullptr, LaunchPoint());
  f.Step();
  ASSERT_TRUE(m.isLaunched);
  EXPECT_FALSE(m.LaunchRocket);
  float lastZ = m.transform().position().z;
  bool sawSinkInMotorPhase = false;
  int frames = 0;
  while (m.isLaunched && frames < 2000) {
    f.Step();
    ++frames;
    if (!m.isLaunched) break;
    Vector3 p = m.transform().position();
    EXPECT_FLOAT_EQ(p.x, 0.0f);
    EXPECT_GT(p.z, lastZ);
    lastZ = p.z;
    if (Time::time() - m.launchTime > 1.0f && m.currentSpeed > 0)
      sawSinkInMotorPhase = p.y < 500.0f - 10.0f;
    EXPECT_EQ(m.targetDirection, Vector3::zero());
  }
  EXPECT_FALSE(m.isLaunched);
  EXPECT_TRUE(m.isEnded);
  EXPECT_TRUE(sawSinkInMotorPhase);
  EXPECT_NEAR(Time::time() - m.launchTime, 12.0f, 0.03f);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Fail. "));
  EXPECT_TRUE(log.Contains(" seconds left. Current speed - 650"));
  EXPECT_EQ(MissileStats::fired(), 1);
  EXPECT_EQ(MissileStats::misses(MissileStats::Outcome::Lifetime), 1);
  // Removed 6 s after the end.
  Ref<GameObject> object(&m.gameObject());
  f.StepSeconds(5.9);
  EXPECT_TRUE(object);
  f.StepSeconds(0.2);
  EXPECT_FALSE(object);
}

TEST_F(MissileTest, StingerFailureLineCarriesTheSeekerAngle) {
  auto& m = Fire<StingerControl>(names::kStinger, nullptr,
                                 LaunchPoint({0, 30, 0}, Quaternion::Euler(30, 0, 0)));
  f.StepSeconds(2.0);  // nose down from 30 units: below 0 within a second
  EXPECT_FALSE(m.isLaunched);
  EXPECT_TRUE(log.Contains(". Field of vieve size 4"));
  EXPECT_EQ(MissileStats::misses(MissileStats::Outcome::Ground), 1);
}

TEST_F(MissileTest, FuseBurstsOneFrameAfterTheClosestApproachInside35) {
  TrajectoryCreator& target = f.AddTarget("MI-8", {0, 500, 600});
  auto& m = Fire<StingerControl>(names::kStinger, &target.gameObject(), LaunchPoint());
  f.Step();
  float previous = std::numeric_limits<float>::infinity();
  bool insideSeen = false;
  int frames = 0;
  while (m.isLaunched && frames < 1000) {
    f.Step();
    ++frames;
    if (!m.isLaunched) break;
    if (!m.targetCurrentTransform) continue;  // not guided yet
    float d = m.distanceToReachedTargetGlobal;
    if (d < 35.0f) insideSeen = true;
    // Still closing (or never inside): no burst yet.
    if (insideSeen) {
      EXPECT_LE(d, previous) << "frame " << frames;
    }
    previous = d;
  }
  ASSERT_TRUE(insideSeen);
  EXPECT_TRUE(m.isEnded);
  EXPECT_GT(m.distanceToReachedTargetGlobal, m.privDistanceToReachedTargetGlobal);
  EXPECT_EQ(m.targetReachedTransform.get(), &target.gameObject());
  EXPECT_FLOAT_EQ(target.CurrentHP, 0.0f);
  EXPECT_TRUE(target.hitedFlag);
  EXPECT_EQ(target.aimingMissileNum, 0);  // counted at launch, released at the end
  EXPECT_EQ(target.aiminType, 1);
  EXPECT_EQ(MissileStats::hits(), 1);
  EXPECT_FALSE(m.Missile->activeSelf());
  EXPECT_TRUE(m.Explosion->activeSelf());
}

TEST_F(MissileTest, CountsItselfOnTheSightTargetWhileFlying) {
  TrajectoryCreator& target = f.AddTarget("MI-8", {0, 500, 3000});
  auto& m = Fire<IglaControl>(names::kIgla, &target.gameObject(), LaunchPoint());
  f.Step();
  EXPECT_EQ(target.aimingMissileNum, 1);
  EXPECT_EQ(m.FrontSightTrajectoryCreator.get(), &target);
}

TEST_F(MissileTest, IglaFreezesItsHeadingOnTheNotANumberFrame) {
  TrajectoryCreator& target = f.AddTarget("MI-8", {300, 500, 1000}, {50, 0, 0});
  auto& m = Fire<IglaControl>(names::kIgla, &target.gameObject(), LaunchPoint());
  m.AimPointOn = true;
  m.AimPointObj->SetParent(nullptr);  // a free marker, so its place is exactly the aim point
  f.Step();
  ASSERT_TRUE(m.isLaunched);
  // Make the next frame the first guided one: past the ejection, motor speed still 0.
  m.launchTime = Time::time() - m.noSightTargetTime;
  Vector3 marker = m.AimPointObj->transform().position();
  Quaternion heading = m.transform().rotation();
  ASSERT_FLOAT_EQ(m.currentSpeed, 0.0f);
  f.Step();
  EXPECT_EQ(m.transform().rotation(), heading);
  EXPECT_FLOAT_EQ(m.rotationSpeed, 20.0f);
  EXPECT_EQ(m.AimPointObj->transform().position(), marker);
  EXPECT_GT(m.currentSpeed, 0.0f);
  f.Step();  // now the lead time is a number and the missile turns
  EXPECT_FALSE(m.transform().rotation() == heading);
  EXPECT_GT(m.rotationSpeed, 10.0f);
}

TEST_F(MissileTest, NegligibleClosingSpeedSteersAtThePresentPosition) {
  TrajectoryCreator& target = f.AddTarget("MI-8", {200, 500, 1000}, {0.05f, 0, 0});
  auto& m = Fire<IglaControl>(names::kIgla, &target.gameObject(), LaunchPoint());
  m.AimPointOn = true;
  m.AimPointObj->SetParent(nullptr);  // a free marker, so its place is exactly the aim point
  f.Step();
  m.launchTime = Time::time() - m.noSightTargetTime;
  f.Step();
  EXPECT_EQ(m.AimPointObj->transform().position(), target.transform().position());
  // 11.3 degrees off the axis: 10 + 11.3 / 67.5 * 30.
  float alpha = std::atan2(200.0f, 1000.0f) * MissileMath::kDegPerRad;
  EXPECT_NEAR(m.rotationSpeed, 10.0f + alpha / 67.5f * 30.0f, 0.05f);
}

TEST_F(MissileTest, SeekerWeighsCandidatesInListOrder) {
  // A: 1 degree off, range 400; B: 0.5 degree off, range 900; last measured range 500.
  auto place = [](float degrees, float range) {
    float r = degrees * MissileMath::kRadPerDeg;
    return Vector3(std::sin(r) * range, 500, std::cos(r) * range);
  };
  auto run = [&](bool aFirst) {
    WeaponsFixture g;
    TrajectoryCreator* a = nullptr;
    TrajectoryCreator* b = nullptr;
    if (aFirst) {
      a = &g.AddTarget("A", place(1, 400));
      b = &g.AddTarget("B", place(0.5f, 900));
    } else {
      b = &g.AddTarget("B", place(0.5f, 900));
      a = &g.AddTarget("A", place(1, 400));
    }
    GameObject& missile = g.MissileTemplate(names::kStinger);
    missile.transform().SetPosition({0, 500, 0});
    auto& m = *missile.GetComponent<StingerControl>();
    m.targetDirection = Vector3::forward();
    m.distanceToReachedTargetGlobal = 500;
    TrajectoryCreator* path = nullptr;
    GameObject* chosen = m.FindBestTargetInFieldOfView(&path);
    EXPECT_EQ(path, chosen ? chosen->GetComponent<TrajectoryCreator>() : nullptr);
    (void)a;
    (void)b;
    return chosen ? chosen->name() : std::string("none");
  };
  // B is straighter but further from the last range: it is weighed and loses when it comes
  // second; when it comes first it wins and A, less straight, is never weighed.
  EXPECT_EQ(run(true), "A");
  EXPECT_EQ(run(false), "B");
}

TEST_F(MissileTest, SeekerConeWidensWithoutATargetAndNarrowsWithOne) {
  GameObject& missile = f.MissileTemplate(names::kStinger);
  missile.transform().SetPosition({0, 500, 0});
  auto& m = *missile.GetComponent<StingerControl>();
  TrajectoryCreator* path = nullptr;
  // Never guided: no search and the cone is left alone.
  EXPECT_EQ(m.FindBestTargetInFieldOfView(&path), nullptr);
  EXPECT_FLOAT_EQ(m.detectorFieldOfViewAngle, 4.0f);

  m.targetDirection = Vector3::forward();
  float step = 24.0f * Time::deltaTime();
  float angle = 4.0f;
  while (angle < 12.0f) {
    EXPECT_EQ(m.FindBestTargetInFieldOfView(&path), nullptr);
    angle += step;
    EXPECT_FLOAT_EQ(m.detectorFieldOfViewAngle, angle);
  }
  EXPECT_GT(m.detectorFieldOfViewAngle, 12.0f);  // no clamp: a step past the bound
  m.FindBestTargetInFieldOfView(&path);
  EXPECT_FLOAT_EQ(m.detectorFieldOfViewAngle, angle);

  f.AddTarget("Ahead", {0, 500, 800});
  while (angle > 2.0f) {
    EXPECT_NE(m.FindBestTargetInFieldOfView(&path), nullptr);
    angle -= step;
    EXPECT_FLOAT_EQ(m.detectorFieldOfViewAngle, angle);
  }
  EXPECT_LT(m.detectorFieldOfViewAngle, 2.0f);
}

TEST_F(MissileTest, DestroyedSightTargetLeavesTheMissileUnguided) {
  TrajectoryCreator& target = f.AddTarget("MI-8", {100, 500, 2000});
  auto& m = Fire<StingerControl>(names::kStinger, &target.gameObject(), LaunchPoint());
  f.Step();
  f.scene->Destroy(&target.gameObject());
  f.StepSeconds(0.5);
  EXPECT_TRUE(m.isLaunched);
  EXPECT_EQ(m.targetCurrentTransform.get(), nullptr);
  EXPECT_FLOAT_EQ(m.transform().position().x, 0.0f);
}

TEST_F(MissileTest, SeekerSeesWhatHappenedEarlierInTheFrame) {
  TrajectoryCreator& a = f.AddTarget("A", {0, 500, 800});
  GameObject& missile = f.MissileTemplate(names::kStinger);
  missile.transform().SetPosition({0, 500, 0});
  auto& m = *missile.GetComponent<StingerControl>();
  m.targetDirection = Vector3::forward();
  m.distanceToReachedTargetGlobal = 800;
  auto seen = [&] {
    TrajectoryCreator* path = nullptr;
    GameObject* chosen = m.FindBestTargetInFieldOfView(&path);
    return chosen ? chosen->name() : std::string("none");
  };
  EXPECT_EQ(seen(), "A");
  // All in one frame, as an aircraft's step or a hit lands between two missiles' steps.
  a.transform().SetPosition({800, 500, 0});
  EXPECT_EQ(seen(), "none");
  a.transform().SetPosition({0, 500, 800});
  EXPECT_EQ(seen(), "A");
  f.AddTarget("B", {0, 510, 1200});
  f.scene->DestroyImmediate(&a.gameObject());
  EXPECT_EQ(seen(), "B");  // A's entry still holds where it was; its reference reads empty
}

}  // namespace
}  // namespace cg_test
