// BattleReportTest.cpp -- the headless battle report: counters, level score samples, the file.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "battle/BattleReport.h"
#include "battle/BattleStats.h"
#include "platform/core/Log.h"
#include "tests/battle/BattleFixture.h"

namespace cg_test {
namespace {

// Runs a short battle with the director and reads the counters and level samples back from the
// report's JSON.
TEST(BattleReport, CountsPerTypeSamplesTheLevelEverySecondAndKeepsOtherCounters) {
  BattleFixture f;
  BeginBattleReport(f.world);
  f.director->StartRunSequance = true;
  f.Step(55);                   // 1.1 s: nine Mi-8s, the limit at L = 0
  f.score->LockLevelScore = 7;  // sqrt(7) + 8: two more
  BattleStats::Instance().Increment("missiles.fired", 3);
  // Total time is now 105 x 0.02 = 2.1 s, so samples fall at 0, 1 and 2 s. The score changed at
  // 1.1 s, hence 0, 0, 7.
  f.Step(50);
  const nlohmann::json r = nlohmann::json::parse(BattleReportJson());
  EXPECT_EQ(r["scene"], "T");
  // The limit is sqrt(7) + 8 = 10.6: with ten in flight one more goes up, and with eleven none
  // does.
  EXPECT_EQ(r["aircraft"]["MI-8"]["launched"], 11);
  EXPECT_EQ(r["aircraft"]["TU-160"]["launched"], 0);
  EXPECT_EQ(r["totals"]["launched"], 11);
  EXPECT_EQ(r["counters"]["missiles.fired"], 3);
  EXPECT_EQ(r["levelScore"]["everySecond"], nlohmann::json::parse("[0, 0, 7]"));
  EXPECT_EQ(r["levelScore"]["final"], 7);
  EXPECT_TRUE(r["levelScore"]["available"].get<bool>());
  EXPECT_EQ(r["logErrors"].get<std::size_t>(), Log::Count(LogLevel::Error));
}

TEST(BattleReport, AnUnwritablePathIsAnErrorNotACrash) {
  BattleFixture f;
  BeginBattleReport(f.world);
  // Capturing starts after the report has begun, so the single error counted below comes from the
  // failed write.
  LogCapture log;
  EXPECT_FALSE(WriteBattleReport("/nonexistent-folder/report.json"));
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

}  // namespace
}  // namespace cg_test
