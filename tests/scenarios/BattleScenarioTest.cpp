// BattleScenarioTest.cpp -- whole battles in the real "MainScene", headless: the briefing, the
// waves, kills and escapes, and a seeded battle repeating byte for byte.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "battle/BattleReport.h"
#include "battle/CurrentAirCruftsState.h"
#include "battle/EnemyActions.h"
#include "battle/GameActions.h"
#include "battle/TrajectoryCreator.h"
#include "names/SceneNames.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/UiTest.h"
#include "scenes/SceneWidgets.h"
#include "scenes/SeededBattle.h"

namespace cg_scenario {
namespace {

using namespace cg;

// The repeatable battle, plus a perfect gunner.
struct Battle : SeededBattle {
  using SeededBattle::SeededBattle;
  CurrentAirCruftsState& List() { return Aircraft(); }
  // Shoots down the first intact aircraft in the list, as a perfect gunner would.
  bool KillOne() {
    CurrentAirCruftsState& list = List();
    for (int i = 0; i < list.targetsNum; ++i) {
      TrajectoryCreator* t = list.trajectoryCreator[static_cast<std::size_t>(i)].get();
      if (t && t->secuencyIsPlaying && !t->hitedFlag) {
        while (!t->hitedFlag)
          t->SetDamage(100.0f);
        return true;
      }
    }
    return false;
  }
};

std::string PlaySeededBattle(std::uint64_t seed) {
  Battle b(seed);
  b.Seconds(0.5);
  EXPECT_TRUE(b.CloseBriefing());
  for (int second = 0; second < 90; ++second) {
    b.Seconds(1.0);
    if (second % 2 == 1) b.KillOne();
  }
  return BattleReportJson();
}

TEST(BattleScenario, BriefingHoldsTheWavesThenTheSkyFillsWithMi8s) {
  Battle b(7);
  b.Seconds(2.0);
  EXPECT_TRUE(b.scene->Find("ScreenArea/Briefing/BriefingPanel"));
  EXPECT_EQ(b.List().gameObject().childCount(), 0u);
  EXPECT_TRUE(b.scene->Find(names::Path(names::kScreenArea, names::kEnemySideText)));

  ASSERT_TRUE(b.CloseBriefing());
  b.Seconds(5.0);
  EXPECT_FALSE(b.scene->Find("ScreenArea/Briefing/BriefingPanel"));
  EXPECT_TRUE(b.scene->Find(names::Path(names::kScreenArea, names::kEnemySideText)));
  b.Seconds(1.5);
  EXPECT_FALSE(b.scene->Find(names::Path(names::kScreenArea, names::kEnemySideText)));

  CurrentAirCruftsState& list = b.List();
  ASSERT_EQ(list.targetsNum, 9);
  for (int i = 0; i < list.targetsNum; ++i) {
    GameObject* aircraft = list.targetArray[static_cast<std::size_t>(i)].get();
    ASSERT_NE(aircraft, nullptr);
    EXPECT_EQ(aircraft->name(), "MI-8");
    const Vector3 p = aircraft->transform().position();
    EXPECT_GT(p.y, 100.0f);  // the sight can take it
    EXPECT_GT(p.z, 2000.0f);
    TrajectoryCreator* t = list.trajectoryCreator[static_cast<std::size_t>(i)].get();
    EXPECT_LT(t->curVelocity.z, -25.0f);  // inbound
  }
}

// A new player closes the briefing and looks ahead: the first aircraft must come within the
// sight's range (above its floor of 100) within half a minute, yet not at once.
TEST(BattleScenario, FirstAircraftComesInRangeWithinHalfAMinuteOfTheBriefing) {
  for (std::uint64_t seed : {1u, 7u, 42u}) {
    Battle b(seed);
    b.Seconds(1.0);
    b.CloseBriefing();
    const float range = b.GameMaster().GetComponent<GameActions>()->maxMANPADTargetingDistance;
    double firstInRange = -1.0;
    for (int step = 0; step < 40 * 4 && firstInRange < 0.0; ++step) {
      b.Seconds(0.25);
      CurrentAirCruftsState& list = b.List();
      for (int i = 0; i < list.targetsNum; ++i) {
        GameObject* aircraft = list.targetArray[static_cast<std::size_t>(i)].get();
        if (!aircraft) continue;
        const Vector3 p = aircraft->transform().position();
        if (p.y > 100.0f && p.magnitude() < range) firstInRange = (step + 1) * 0.25;
      }
    }
    EXPECT_GE(firstInRange, 15.0) << "seed " << seed;
    EXPECT_LE(firstInRange, 30.0) << "seed " << seed;
  }
}

// Buttons that close their own panel (the briefing's close button, the pause button, the pause
// panel's back button) click as audibly as the rest: the click is not played from the button.
TEST(BattleScenario, AButtonThatClosesItsOwnPanelStillClicks) {
  Battle b(1);
  b.Seconds(0.5);
  auto* click = b.scene->Find(widgets::kUiClickName)->GetComponent<AudioSource>();
  ASSERT_NE(click, nullptr);
  LogCapture log;
  ASSERT_TRUE(b.CloseBriefing());
  EXPECT_TRUE(click->isPlaying()) << "the briefing's close button";
  for (const std::string& path : std::vector<std::string>{
           names::Path(names::kScreenArea, names::kMainScreenParts, names::kPauseButton),
           "ScreenArea/PausePanel/BackButton"}) {
    click->Stop();
    ASSERT_TRUE(ui::QueueClick(b.input, *b.scene, path)) << path;
    b.Seconds(2.0 / 60.0);
    EXPECT_TRUE(click->isPlaying()) << path;
  }
  EXPECT_EQ(b.scene->Find(names::Path(names::kScreenArea, names::kPausePanel)), nullptr)
      << "back in the battle";
  EXPECT_FALSE(log.Contains(LogLevel::Warning, "Cannot play a disabled audio source"));
}

TEST(BattleScenario, KillsRaiseTheLevelAndBringNewTypes) {
  Battle b(11);
  b.Seconds(0.2);
  ASSERT_TRUE(b.CloseBriefing());
  int kills = 0;
  for (int second = 0; second < 120; ++second) {
    b.Seconds(1.0);
    kills += b.KillOne() ? 1 : 0;
  }
  const nlohmann::json report = nlohmann::json::parse(BattleReportJson());
  EXPECT_EQ(report["totals"]["destroyed"].get<int>(), kills);
  EXPECT_GE(report["aircraft"]["KA-52"]["launched"].get<int>(), 1);  // the band 1 first run
  EXPECT_GE(report["aircraft"]["MIG-31"]["launched"].get<int>(), 1);
  EXPECT_GT(report["levelScore"]["max"].get<int>(), 50);
  EXPECT_EQ(report["levelScore"]["everySecond"].size(), 121u);
  // Wrecks lie 25 s and are replaced: more launched than the limit ever allowed at once.
  EXPECT_GT(report["totals"]["launched"].get<int>(), 20);
}

TEST(BattleScenario, EscapesCostLevelScore) {
  Battle b(3, 60);
  b.Seconds(0.2);    // above 25: no briefing
  b.Seconds(150.0);  // the MiG-31s of band 2 cross the whole map in about a minute
  const nlohmann::json report = nlohmann::json::parse(BattleReportJson());
  EXPECT_GE(report["aircraft"]["MIG-31"]["escaped"].get<int>(), 1);
  EXPECT_LT(report["levelScore"]["final"].get<int>(), 60);
}

TEST(BattleScenario, SameSeedSameReportByteForByte) {
  const std::string first = PlaySeededBattle(42);
  const std::string second = PlaySeededBattle(42);
  EXPECT_EQ(first, second);
  const nlohmann::json report = nlohmann::json::parse(first);
  EXPECT_GT(report["totals"]["destroyed"].get<int>(), 30);
  EXPECT_EQ(report["scene"], "MainScene");
}

}  // namespace
}  // namespace cg_scenario
