// BotBattleTest.cpp -- a seeded ten-minute battle from level score 0, played by the bot.
//
// The bot plays through the player's input only, so a kill here is the whole road: look, lock,
// fire, guidance, fuse, damage, fall, payment.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "battle/BattleStats.h"
#include "bot/BattleBot.h"
#include "platform/app/AppOptions.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/core/Log.h"
#include "scenes/SeededBattle.h"
#include "weapons/MissileStats.h"

namespace cg_test {
namespace {

using namespace cg;

// The level score at which each type joins the waves, with its code in the battle report.
struct TypeBand {
  const char* code;
  int unlockedAt;
};
constexpr TypeBand kBands[] = {
    {"MI-8", 0}, {"KA-52", 25}, {"MIG-31", 50}, {"IL-76", 100}, {"TU-160", 200}};

TEST(BotBattleTest, TenMinutesFromLevelZeroDestroyEveryUnlockedType) {
  Log::SetMuted(true);
  SeededBattle battle(20261223);  // a fresh player: level score 0, nothing bought
  ASSERT_NE(battle.scene, nullptr);
  StartBattleBot(battle.world);

  AppOptions options;
  options.fixedDt = 0.05;  // coarse on purpose: 12 000 frames keep the run short
  options.seconds = 60.0;
  int bestLevel = 0;
  for (int minute = 0; minute < 10; ++minute) {
    RunHeadless(options, battle.world);
    ASSERT_NE(battle.world.activeScene(), nullptr);
    bestLevel = std::max(bestLevel, battle.LevelScore());
  }
  StopBattleBot();
  Log::SetMuted(false);

  const BattleStats& stats = BattleStats::Instance();
  std::string report;
  for (const auto& [name, value] : stats.counters())
    report += name + "=" + std::to_string(value) + " ";
  RecordProperty("bestLevel", bestLevel);
  RecordProperty("missilesFired", MissileStats::fired());
  RecordProperty("missileHits", MissileStats::hits());
  SCOPED_TRACE("best level " + std::to_string(bestLevel) + ": " + report);
  EXPECT_GT(MissileStats::fired(), 20);
  EXPECT_GT(MissileStats::hits(), 10);
  EXPECT_GE(bestLevel, 25) << "the battle should at least reach the Ka-52";
  for (const TypeBand& band : kBands) {
    if (bestLevel < band.unlockedAt) continue;
    EXPECT_GT(stats.Get(std::string("aircraft.") + band.code + ".destroyed"), 0) << band.code;
  }
}

}  // namespace
}  // namespace cg_test
