// EnemyActionsTest.cpp -- the wave director: launch limit, level bands, first runs, random table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "battle/EnemyActions.h"
#include "names/SceneNames.h"
#include "platform/core/Log.h"
#include "tests/battle/BattleFixture.h"

namespace cg_test {
namespace {

int CountNamed(const std::vector<std::string>& names, const std::string& name) {
  return static_cast<int>(std::count(names.begin(), names.end(), name));
}

// The limit is sqrt(L) + 8, and an aircraft still goes out when the count equals it. For L = 0 the
// limit is 8, so the ninth is launched and the tenth is not; for L = 100 it is 18, which gives 19.
TEST(EnemyActions, FillsTheAirUpToSqrtOfLevelScorePlusStartNumber) {
  struct Case {
    int levelScore;
    std::size_t expected;
  };
  for (Case c : {Case{0, 9}, Case{100, 19}}) {
    BattleFixture f;
    f.score->LockLevelScore = c.levelScore;
    f.director->StartRunSequance = true;
    // The air fills by one random pick a frame, so 40 frames leave a margin over the 19 needed.
    f.Step(40);
    EXPECT_EQ(f.inProgress->childCount(), c.expected) << "L = " << c.levelScore;
  }
}

TEST(EnemyActions, ReplacesARemovedAircraftOnTheNextFrame) {
  BattleFixture f;
  f.director->StartRunSequance = true;
  f.Step(20);
  ASSERT_EQ(f.inProgress->childCount(), 9u);
  // The immediate form is needed because the child count is checked before another frame runs.
  f.scene->DestroyImmediate(f.inProgress->GetChild(3));
  ASSERT_EQ(f.inProgress->childCount(), 8u);
  f.Step(1);
  EXPECT_EQ(f.inProgress->childCount(), 9u);
}

// Both gates are tried in turn: first the battle has not started, then it has started but time
// stands still. The first running frame after the pause sends one aircraft, so nothing was saved
// up meanwhile.
TEST(EnemyActions, LaunchesNothingBeforeTheBattleStartsOrWhilePaused) {
  BattleFixture f;
  f.Step(5);
  EXPECT_EQ(f.inProgress->childCount(), 0u);
  f.director->StartRunSequance = true;
  Time::SetTimeScale(0.0f);
  f.list->changeCount = 7;
  f.Step(25);
  EXPECT_EQ(f.inProgress->childCount(), 0u);
  EXPECT_EQ(f.list->targetsNum, 0);
  Time::SetTimeScale(1.0f);
  f.Step(1);
  EXPECT_EQ(f.inProgress->childCount(), 1u);
}

TEST(EnemyActions, OneRunSendsASingleMi8EvenBeforeTheWaves) {
  BattleFixture f;
  f.director->OneRun = true;
  // Three frames rather than one show that the request clears itself and is not served again.
  f.Step(3);
  EXPECT_EQ(f.InFlightNames(), std::vector<std::string>{"Mi-8_Conteiner"});
  EXPECT_FALSE(f.director->OneRun);
}

TEST(EnemyActions, BandZeroFliesOnlyMi8AndShowsKa52Locked) {
  BattleFixture f;
  // 24 is the last score of band 0.
  f.score->LockLevelScore = 24;
  f.director->StartRunSequance = true;
  f.Step(30);
  auto names = f.InFlightNames();
  ASSERT_EQ(names.size(), 13u);  // sqrt(24) + 8 = 12.9
  EXPECT_EQ(CountNamed(names, "Mi-8_Conteiner"), 13);
  EXPECT_GT(f.score->Count("ScoreCellsUnlocker(KA-52,true,25)"), 0);
  EXPECT_FALSE(f.director->zerroLVLFirstRun);
  // Still set, so the Ka-52 first run is waiting for band 1.
  EXPECT_TRUE(f.director->firstLVLFirstRun);

  // The first frame at 25 sends the Ka-52 at once, beside the random pick.
  f.score->LockLevelScore = 25;
  // Cleared so that indices 0 and 1 below belong to the frame at 25.
  f.score->calls.clear();
  f.Step(1);
  names = f.InFlightNames();
  // The limit is now sqrt(25) + 8 = 13, and the 13 in flight do not exceed it. The random pick
  // therefore goes out as well as the first run: 13 + 2 = 15.
  ASSERT_EQ(names.size(), 15u);
  EXPECT_EQ(names[13], "Ka-52_Conteiner");
  EXPECT_FALSE(f.director->firstLVLFirstRun);
  ASSERT_GE(f.score->calls.size(), 2u);
  EXPECT_EQ(f.score->calls[0], "ScoreCellsUnlocker(KA-52,false,0)");
  EXPECT_EQ(f.score->calls[1], "ScoreCellsUnlocker(MIG-31,true,50)");
}

TEST(EnemyActions, AHighStartSkipsTheLowerFirstRuns) {
  BattleFixture f;
  f.score->LockLevelScore = 150;
  f.director->StartRunSequance = true;
  f.Step(1);
  auto names = f.InFlightNames();
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[0], "Il-76_Conteiner");
  // Entering at band 3 uses up the first runs of bands 1 and 2 without flying them; band 4 keeps
  // its own for later.
  EXPECT_FALSE(f.director->firstLVLFirstRun);
  EXPECT_FALSE(f.director->secondLVLFirstRun);
  EXPECT_FALSE(f.director->therdLVLFirstRun);
  EXPECT_TRUE(f.director->forthLVLFirstRun);
  EXPECT_EQ(f.score->calls[0], "ScoreCellsUnlocker(KA-52,false,0)");
  EXPECT_EQ(f.score->calls[3], "ScoreCellsUnlocker(TU-160,true,200)");

  // Falling back into band 1 later sends no Ka-52 first run.
  f.score->LockLevelScore = 30;
  f.scene->DestroyImmediate(f.inProgress->GetChild(0));
  // Index 0 again, because removing the first child moves the second one down.
  f.scene->DestroyImmediate(f.inProgress->GetChild(0));
  f.Step(1);
  // Only the random pick; a first run beside it would have made two.
  EXPECT_EQ(f.inProgress->childCount(), 1u);
}

// Each case starts a fresh battle at the lowest score of a band. A call with true locks a cell and
// carries the score that opens it; a call with false and 0 opens it. At 200 no cell is left to
// lock.
TEST(EnemyActions, EachBandOpensTheCellsBelowItLocksTheNextAndSendsItsTypeFirst) {
  struct Case {
    int levelScore;
    std::vector<std::string> calls;
    const char* firstRun;  // nullptr: the random pick only
  };
  const Case cases[] = {
      {0, {"ScoreCellsUnlocker(KA-52,true,25)"}, nullptr},
      {25,
       {"ScoreCellsUnlocker(KA-52,false,0)", "ScoreCellsUnlocker(MIG-31,true,50)"},
       "Ka-52_Conteiner"},
      {50,
       {"ScoreCellsUnlocker(KA-52,false,0)", "ScoreCellsUnlocker(MIG-31,false,0)",
        "ScoreCellsUnlocker(IL-76,true,100)"},
       "Mig-31_Conteiner"},
      {100,
       {"ScoreCellsUnlocker(KA-52,false,0)", "ScoreCellsUnlocker(MIG-31,false,0)",
        "ScoreCellsUnlocker(IL-76,false,0)", "ScoreCellsUnlocker(TU-160,true,200)"},
       "Il-76_Conteiner"},
      {200,
       {"ScoreCellsUnlocker(KA-52,false,0)", "ScoreCellsUnlocker(MIG-31,false,0)",
        "ScoreCellsUnlocker(IL-76,false,0)", "ScoreCellsUnlocker(TU-160,false,0)"},
       "Tu-160_Conteiner"},
  };
  for (const Case& c : cases) {
    BattleFixture f;
    f.score->LockLevelScore = c.levelScore;
    f.director->StartRunSequance = true;
    f.Step(1);
    // Stops the test before the loop could index past the recorded calls. Further calls after the
    // expected ones are accepted.
    ASSERT_GE(f.score->calls.size(), c.calls.size()) << c.levelScore;
    for (std::size_t i = 0; i < c.calls.size(); ++i)
      EXPECT_EQ(f.score->calls[i], c.calls[i]) << c.levelScore;
    const auto names = f.InFlightNames();
    // A first run and the random pick make two; band 0 has the pick alone.
    ASSERT_EQ(names.size(), c.firstRun ? 2u : 1u) << c.levelScore;
    if (c.firstRun) {
      EXPECT_EQ(names[0], c.firstRun) << c.levelScore;
    }
    // The first run is sent once: the next frame at the same band adds only the random pick.
    f.Step(1);
    EXPECT_EQ(f.InFlightNames().size(), names.size() + 1) << c.levelScore;
  }
}

// The upper bound of each range is inclusive. In band 4, 60 is still a Mi-8, 61 to 68 give the
// Ka-52, 69 to 88 the Mig-31, 89 to 95 the Il-76, and 96 to 100 the Tu-160.
TEST(EnemyActions, RandomTableBoundaries) {
  struct Case {
    int band;
    int a;
    const char* expected;
  };
  const Case cases[] = {
      {0, 0, "Mi-8_Conteiner"},     {0, 100, "Mi-8_Conteiner"},  {1, 75, "Mi-8_Conteiner"},
      {1, 76, "Ka-52_Conteiner"},   {1, 100, "Ka-52_Conteiner"}, {2, 75, "Mi-8_Conteiner"},
      {2, 76, "Ka-52_Conteiner"},   {2, 85, "Ka-52_Conteiner"},  {2, 86, "Mig-31_Conteiner"},
      {3, 80, "Ka-52_Conteiner"},   {3, 81, "Mig-31_Conteiner"}, {3, 95, "Mig-31_Conteiner"},
      {3, 96, "Il-76_Conteiner"},   {4, 60, "Mi-8_Conteiner"},   {4, 61, "Ka-52_Conteiner"},
      {4, 68, "Ka-52_Conteiner"},   {4, 69, "Mig-31_Conteiner"}, {4, 88, "Mig-31_Conteiner"},
      {4, 89, "Il-76_Conteiner"},   {4, 95, "Il-76_Conteiner"},  {4, 96, "Tu-160_Conteiner"},
      {4, 100, "Tu-160_Conteiner"},
  };
  for (const Case& c : cases)
    EXPECT_STREQ(cg::EnemyActions::PickAircraft(c.band, c.a), c.expected)
        << "band " << c.band << ", a = " << c.a;
}

TEST(EnemyActions, BandsFollowTheThresholds) {
  // Needs no scene, since the thresholds 25, 50, 100 and 200 are the defaults of the object. A
  // score equal to a threshold already belongs to the higher band.
  cg::EnemyActions d;
  const std::pair<int, int> cases[] = {{0, 0},  {24, 0},  {25, 1},  {49, 1},  {50, 2},
                                       {99, 2}, {100, 3}, {199, 3}, {200, 4}, {9999, 4}};
  for (auto [level, band] : cases)
    EXPECT_EQ(d.Band(level), band) << "L = " << level;
}

TEST(EnemyActions, StaysPassiveAndSaysWhatIsMissing) {
  World world;
  Scene& s = world.CreateActiveScene("T");
  // Capture starts before the director exists, so messages from its first frame are not missed.
  LogCapture log;
  auto& director = s.CreateObject(names::kGameMaster).AddComponent<cg::EnemyActions>();
  director.StartRunSequance = true;
  // Both ways to launch are requested, yet AllRight has to stay false while the player, the target
  // parent and the score object are absent.
  director.OneRun = true;
  world.Step(0.02);
  EXPECT_FALSE(director.AllRight);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Target object not found: Player"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Target object not found: EnemyTargets"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Target object not found: SolveScoreAndSaving"));
}

TEST(SelectAndLaunchAircraft, UnknownTemplateIsLoggedAndSkipped) {
  BattleFixture f;
  LogCapture log;
  f.launcher->CopyAndMoveObjectByName("Su-27_Conteiner");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Target object not found: Su-27_Conteiner"));
  EXPECT_EQ(f.inProgress->childCount(), 0u);
}

TEST(SelectAndLaunchAircraft, CopyFliesWithTheRadarFlagsAndItsOwnParts) {
  BattleFixture f;
  f.launcher->canTrackMissiles = true;
  f.launcher->aimToFrameAllTargets = true;
  TrajectoryCreator& path = f.Launch("Ka-52_Conteiner");
  EXPECT_TRUE(path.canShowTargetingFrame);
  EXPECT_TRUE(path.showeTrgetInFrame);
  EXPECT_TRUE(path.PlaySecuency);
  // The launch reports itself to the in-flight list, which rebuilds only after such a change.
  EXPECT_EQ(f.list->changeCount, 1);
  // References into the template now point into the copy.
  GameObject* copy = f.inProgress->GetChild(0);
  EXPECT_EQ(path.AircraftConteiner.get(), copy);
  EXPECT_TRUE(path.checkPoints[0]->IsChildOf(*copy));
  // The game master lies outside the template, so this reference is kept and not redirected into
  // the copy.
  EXPECT_EQ(path.gameMaster.get(), f.gameMaster);
  EXPECT_TRUE(copy->activeInHierarchy());
  // The sphere takes the container's size.
  EXPECT_EQ(copy->FindChild("KA-52/Sphere")->transform().localScale, Vector3(20, 20, 20));
  EXPECT_FALSE(copy->FindChild("KA-52/Sphere")->activeSelf());
}

}  // namespace
}  // namespace cg_test
