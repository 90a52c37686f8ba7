// TrajectoryCreatorTest.cpp -- flight legs, kills, escapes, the fall and the removal.
#include <gtest/gtest.h>

#include <cmath>

#include "battle/BattleStats.h"
#include "platform/core/Log.h"
#include "platform/render/Terrain.h"
#include "tests/battle/BattleFixture.h"

namespace cg_test {
namespace {

// Drives aircraft launched by BattleFixture frame by frame and checks what each flight leaves
// behind. A test launches an aircraft, steps the world, may call SetDamage or change a field, then
// reads the aircraft's state and the fixture's records: the calls on its type behaviour, which
// TypeOf reaches, the score calls and the aircraft list's change count. Step without a duration
// advances 0.02 s a frame, so leg lengths and speeds translate directly into frame counts. The
// last test runs the velocity smoother alone in a World of its own.
RecordingControl& TypeOf(TrajectoryCreator& path) {
  return *path.GetComponent<RecordingControl>();
}

TEST(TrajectoryCreator, FirstFrameSitsOnCheckpointZeroAndStartsTheFirstLeg) {
  BattleFixture f;
  TrajectoryCreator& path = f.Launch("Mi-8_Conteiner");
  f.Step(1);
  EXPECT_TRUE(path.secuencyIsPlaying);
  EXPECT_EQ(path.currentControlPoint, 1);
  EXPECT_FLOAT_EQ(path.currentSpeed, 10.0f);  // entry 0 of speeds, not `speed`
  EXPECT_EQ(path.transform().position(), Vector3(0, 200, 5000));
  EXPECT_FLOAT_EQ(path.CurrentHP, 200.0f);
  EXPECT_EQ(TypeOf(path).calls.front(), "Engine:on");
  EXPECT_FALSE(path.soundControl->audioSource->mute);

  f.Step(50);  // one second at 10 units/s
  EXPECT_NEAR(path.transform().position().z, 4990.0f, 1e-2f);
}

TEST(TrajectoryCreator, OneCheckpointPathEndsInTheFirstFrame) {
  PathSpec p;
  p.points = {{0, 200, 1000}};
  BattleFixture f(p);
  BattleStats::Instance().Reset();
  f.Launch("Mi-8_Conteiner");
  f.Step(1);
  EXPECT_EQ(f.score->calls, std::vector<std::string>{"AddLockLevelScore(-3)"});
  EXPECT_EQ(f.inProgress->childCount(), 0u);
  EXPECT_EQ(f.list->changeCount, 2);  // launch + end of flight
  EXPECT_EQ(BattleStats::Instance().Get("aircraft.MI-8.escaped"), 1);
}

// Two legs of 10 units at 50 units/s take 0.4 s, or 20 frames, so 60 frames run well past the end.
// Comparing the whole call list is what would expose a second penalty.
TEST(TrajectoryCreator, EscapingAtTheLastCheckpointChargesThePenaltyOnce) {
  PathSpec p;
  p.points = {{0, 200, 100}, {0, 200, 90}, {0, 200, 80}};
  p.speeds = {50, 50};
  BattleFixture f(p);
  f.Launch("Mi-8_Conteiner");
  f.Step(60);
  EXPECT_EQ(f.score->calls, std::vector<std::string>{"AddLockLevelScore(-3)"});
  EXPECT_EQ(f.inProgress->childCount(), 0u);
}

TEST(TrajectoryCreator, SeveralHitsPayTheKillOnce) {
  BattleFixture f;
  TrajectoryCreator& path = f.Launch("Mi-8_Conteiner");
  f.Step(5);
  // The aircraft starts with 200 HP, so these hits leave 50 and then -100. The second one kills,
  // but SetDamage itself pays nothing.
  path.SetDamage(150.0f);
  path.SetDamage(150.0f);
  EXPECT_TRUE(path.hitedFlag);
  EXPECT_TRUE(f.score->calls.empty());  // paid on the aircraft's next frame
  f.Step(1);
  // This hit lands after the kill was paid: HP drops to -110 and the hit is still shown, yet the
  // score list below must not grow and the fire must not start again.
  path.SetDamage(10.0f);
  f.Step(3);
  EXPECT_EQ(f.score->calls, (std::vector<std::string>{"AddAirCraftDestroy(MI-8,1)",
                                                      "AddLockLevelScore(2)", "AddMoney(15000)"}));
  auto& calls = TypeOf(path).calls;
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "Fire:on"), 1);
  EXPECT_NE(std::find(calls.begin(), calls.end(), "Hit:50"), calls.end());
  EXPECT_NE(std::find(calls.begin(), calls.end(), "Hit:-100"), calls.end());
  EXPECT_NE(std::find(calls.begin(), calls.end(), "Hit:-110"), calls.end());
  EXPECT_TRUE(path.inFreeFall);
  EXPECT_TRUE(path.soundControl->isVolumeReducing);
}

TEST(TrajectoryCreator, AKillOnTheLastLegIsNotPenalised) {
  PathSpec p;
  // The first leg is 1 unit at 50 units/s, a single frame, so ten frames put the aircraft on the
  // last leg. That leg is 39 units at 20 units/s, about 98 frames, and the 200 frames after the
  // kill outlast it.
  p.points = {{0, 200, 100}, {0, 200, 99}, {0, 200, 60}};
  p.speeds = {50, 20};
  BattleFixture f(p);
  TrajectoryCreator& path = f.Launch("Mi-8_Conteiner");
  f.Step(10);
  ASSERT_EQ(path.currentControlPoint, 2);
  path.SetDamage(1000.0f);
  f.Step(200);
  // The text stops after the minus sign so that it matches a penalty of whatever size, while the
  // positive lock score paid for the kill does not count.
  EXPECT_EQ(f.score->Count("AddLockLevelScore(-"), 0);
}

TEST(TrajectoryCreator, FallsHitsTheGroundAndIsRemovedAfter25Seconds) {
  BattleFixture f;
  TrajectoryCreator& path = f.Launch("Mi-8_Conteiner");
  f.Step(20);
  // The 20 frames before this let the smoothed velocity build up to the leg's 10 units/s; the
  // wreck drifts on with that value.
  path.SetDamage(500.0f);
  f.Step(1);
  const Vector3 killedAt = path.transform().position();
  EXPECT_NEAR(path.savedVelocity.z, -10.0f, 0.5f);  // keeps the smoothed velocity
  int frames = 0;
  // The fall should last about 6.4 s, or 128 frames of 0.05 s. The limit of 2000 frames keeps a
  // wreck that never lands from hanging the test.
  while (!path.fallen && frames < 2000) {
    f.Step(1, 0.05);
    ++frames;
  }
  ASSERT_TRUE(path.fallen);
  // About sqrt(2 h / g) s of fall from 200 units, drifting forward.
  EXPECT_NEAR(frames * 0.05, std::sqrt(2 * 200 / 9.8), 0.2);
  // At 10 units/s the drift over the fall is about 64 units, so 50 leaves some margin.
  EXPECT_LT(path.transform().position().z, killedAt.z - 50.0f);
  EXPECT_LT(path.transform().position().y, 0.0f);
  EXPECT_TRUE(path.explosionSoundControl->audioSource->isPlaying());
  EXPECT_TRUE(path.soundControl->audioSource->mute);
  EXPECT_FALSE(path.soundControl->isVolumeReducing);
  EXPECT_EQ(TypeOf(path).calls.back(), "Engine:off");
  const Vector3 restingAt = path.transform().position();

  f.Step(490, 0.05);  // 24.5 s on the ground
  ASSERT_EQ(f.inProgress->childCount(), 1u);
  EXPECT_EQ(path.transform().position(), restingAt);
  // The count is taken just before removal, so the difference checked below belongs to the removal
  // alone.
  const auto changes = f.list->changeCount;
  // Twelve more frames bring the time on the ground from 24.5 s to 25.1 s, past the limit. After
  // that the test reads the fixture and no longer touches path.
  f.Step(12, 0.05);
  EXPECT_EQ(f.inProgress->childCount(), 0u);
  EXPECT_EQ(f.list->changeCount, changes + 1);
}

// A type behaviour without EngineControl: a fault of the aircraft template.
class EnginelessControl : public Behaviour {
  CG_COMPONENT(EnginelessControl)
 public:
  // Counts calls whatever their argument, so switching the fire off would show up here too.
  int fires = 0;
  void FireControl(bool) { ++fires; }
  void HittedVisualisation(float) {}
};
// Lists the operations that can be reached by name. EngineControl is left out, which is what makes
// the call to it be refused.
CG_REFLECT(EnginelessControl, CG_OP(FireControl), CG_OP(HittedVisualisation))

TEST(TrajectoryCreator, ATypeOperationTheTemplateLacksIsReportedOnceAndTheFlightGoesOn) {
  BattleFixture f;
  LogCapture log;
  TrajectoryCreator& path = f.Launch("Mi-8_Conteiner");
  auto& type = path.gameObject().AddComponent<EnginelessControl>();
  // Must be set before the first frame, because that is when the engine is switched on and the
  // first refusal happens.
  path.NameAircraftContro = "EnginelessControl";
  f.Step(20);
  path.SetDamage(500.0f);
  f.Step(1);
  EXPECT_EQ(f.score->Count("AddAirCraftDestroy"), 1);
  EXPECT_EQ(type.fires, 1);
  f.Step(1200, 0.05);  // the fall, 25 s on the ground and the removal: EngineControl four times
  EXPECT_EQ(f.inProgress->childCount(), 0u);
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_TRUE(
      log.Contains(LogLevel::Error, "TrajectoryCreator: EnginelessControl.EngineControl refused"));
}

TEST(TrajectoryCreator, LandsOnHighGroundOnlyBelowFifty) {
  struct Case {
    float ground;
    float restMin, restMax;
  };
  // Ground at 30 stops the wreck 1.5 above it; on ground at 80 contact is only tested below
  // the ceiling of 50, so the wreck sinks into the hill down to there.
  for (Case c : {Case{30, 30, 31.6f}, Case{80, 49, 50}}) {
    BattleFixture f;
    GameObject& ground = f.scene->CreateObject("Terrain");
    // With a size of 20000 this corner centres the terrain on the origin, so it lies under the
    // whole flight, which starts at z = 5000.
    ground.transform().localPosition = {-10000, 0, -10000};
    auto& terrain = ground.AddComponent<Terrain>();
    terrain.size = {20000, 100, 20000};
    // Four equal samples make the ground flat, so the resting height does not depend on how far
    // the wreck drifts.
    terrain.SetHeights(2, 2, std::vector<float>(4, c.ground));
    TrajectoryCreator& path = f.Launch("Mi-8_Conteiner");
    f.Step(10);  // past the smoother's ramp after the jump onto checkpoint 0
    path.SetDamage(500.0f);
    // 400 frames are 8 s. Falling from 200 to 30 takes about 5.9 s and to 50 about 5.5 s, so both
    // cases land in time.
    for (int i = 0; i < 400 && !path.fallen; ++i)
      f.Step(1);
    ASSERT_TRUE(path.fallen) << c.ground;
    EXPECT_GE(path.transform().position().y, c.restMin) << c.ground;
    EXPECT_LE(path.transform().position().y, c.restMax) << c.ground;
  }
}

TEST(TrajectoryCreator, PauseFreezesTheFlightAndResumesMidLeg) {
  BattleFixture f;
  TrajectoryCreator& path = f.Launch("Mi-8_Conteiner");
  f.Step(26);
  const Vector3 before = path.transform().position();
  const Quaternion turnBefore = path.transform().rotation();
  Time::SetTimeScale(0.0f);
  f.Step(100);
  EXPECT_EQ(path.transform().position(), before);
  EXPECT_EQ(path.transform().rotation(), turnBefore);
  Time::SetTimeScale(1.0f);
  f.Step(1);
  // One frame at 10 units/s is 0.2 units: the 100 paused frames are not made up for after the
  // pause.
  EXPECT_NEAR(path.transform().position().z, before.z - 0.2f, 1e-2f);
}

TEST(TrajectoryCreator, NosePitchFollowsHorizontalSpeedUpToTheLimit) {
  struct Case {
    float legSpeed;
    float pitch;
  };
  for (Case c : {Case{35, 15}, Case{700, 30}}) {
    PathSpec p;
    // The 8 s flown below cover 280 units at 35 units/s and 5600 at 700, so neither case comes
    // near the end of the path.
    p.points = {{0, 200, 90000}, {0, 200, 89000}, {0, 200, -90000}};
    p.speeds = {c.legSpeed, c.legSpeed};
    BattleFixture f(p);
    TrajectoryCreator& path = f.Launch("Mi-8_Conteiner");
    f.Step(400);
    const Vector3 nose = path.transform().forward();
    // The y of a unit forward vector is the sine of its elevation and is negative when the nose is
    // down; at the 30 degree limit it is -0.5, which gives a pitch of +30.
    const float pitch = std::asin(-nose.y) * Mathf::Rad2Deg;
    EXPECT_NEAR(pitch, c.pitch, 0.3f) << c.legSpeed;
    EXPECT_LT(nose.z, 0.0f);  // heading along the path
  }
}

TEST(TrajectoryCreator, RequestsATargetFrameOnceWhenMissilesAim) {
  BattleFixture f;
  f.launcher->canTrackMissiles = true;
  TrajectoryCreator& path = f.Launch("Tu-160_Conteiner");
  f.Step(3);
  EXPECT_TRUE(f.frames->frames.empty());
  path.aimingMissileNum = 1;
  path.aiminType = 2;
  f.Step(3);
  // A second missile aiming at the same aircraft must not ask for another frame.
  path.aimingMissileNum = 2;
  f.Step(3);
  EXPECT_EQ(f.frames->frames, std::vector<std::string>{"TU-160:2"});
}

TEST(TrajectoryCreator, ClearingTheRequestEndsTheFlight) {
  BattleFixture f;
  TrajectoryCreator& path = f.Launch("Mi-8_Conteiner");
  f.Step(3);
  path.PlaySecuency = false;
  f.Step(1);
  EXPECT_EQ(f.inProgress->childCount(), 0u);
  // Ending the flight this way removes the aircraft but charges no escape penalty.
  EXPECT_TRUE(f.score->calls.empty());
}

TEST(SpeedAndAccelerationCalculator, RampsUpOverItsSamplesAndSkipsZeroTime) {
  World w;
  Scene& s = w.CreateActiveScene("T");
  GameObject& o = s.CreateObject("O");
  auto& calc = o.AddComponent<SpeedAndAccelerationCalculator>();
  calc.SelectTarget(Ref<GameObject>(&o), 4);
  EXPECT_EQ(calc.velocitySamples.size(), 4u);
  for (int i = 1; i <= 6; ++i) {
    o.transform().localPosition = {0, 0, static_cast<float>(i)};  // 1 unit per 0.02 s = 50/s
    w.Step(0.02);
    if (i <= 4) {
      // The average spans all four samples from the start, with those not yet filled counting as
      // zero: 12.5, 25, 37.5, then 50.
      EXPECT_NEAR(calc.GetSpeed().z, 50.0f * i / 4, 1e-2f) << i;
    }
  }
  EXPECT_NEAR(calc.currentAvgSpeedMagnitude, 50.0f, 1e-2f);
  EXPECT_FALSE(std::isnan(calc.GetAcceleration().z));
  calc.SelectTarget(Ref<GameObject>(), 3);  // an empty object changes nothing
  EXPECT_EQ(calc.sampleCount, 4);
  // Too large a request is cut to 100 samples rather than refused.
  calc.SelectTarget(Ref<GameObject>(&o), 500);
  EXPECT_EQ(calc.sampleCount, 100);
}

}  // namespace
}  // namespace cg_test
