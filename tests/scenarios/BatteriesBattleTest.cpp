// BatteriesBattleTest.cpp -- a seeded battle from a save that owns both batteries with their
// second launchers and the radar with tracking, played by the bot through the battle's buttons.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "battle/BattleReport.h"
#include "bot/BattleBot.h"
#include "names/SceneNames.h"
#include "platform/app/AppOptions.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/core/Log.h"
#include "scenes/SeededBattle.h"

namespace cg_scenario {
namespace {

using namespace cg;

TEST(BatteriesBattle, TheBotStartsEveryOwnedSystemAndTheBatteriesHit) {
  Log::SetMuted(true);
  SeededBattle battle(11, 200);  // every aircraft type flies from the start
  ASSERT_NE(battle.scene, nullptr);
  battle.SaveOwnsEverySystem();

  StartBattleBot(battle.world);
  AppOptions options;
  options.fixedDt = 0.05;
  options.seconds = 150.0;
  RunHeadless(options, battle.world);
  int presses = RunningBattleBot()->systemPresses();
  StopBattleBot();
  Log::SetMuted(false);

  nlohmann::json report = nlohmann::json::parse(BattleReportJson());
  SCOPED_TRACE(report["batteries"].dump() + " " + report["radar"].dump());
  for (const char* battery : {"HAWK", "S300"}) {
    EXPECT_GT(report["batteries"][battery]["launched"].get<int>(), 3) << battery;
    EXPECT_GT(report["batteries"][battery]["hits"].get<int>(), 0) << battery;
    EXPECT_TRUE(report["batteries"][battery].contains("failures"));
  }
  EXPECT_GT(report["radar"]["periods"].get<int>(), 0);
  EXPECT_GT(report["radar"]["framesShown"].get<int>(), 0);
  EXPECT_GE(presses, 3);
  // Both launchers of each battery took part.
  GameObject* two =
      battle.scene->Find(names::Path(names::kTurretsSystem, names::kHAWK_two, names::kCart));
  ASSERT_NE(two, nullptr);
  EXPECT_TRUE(two->activeSelf());
  EXPECT_TRUE(
      battle.scene->Find(names::Path(names::kTurretsSystem, names::kS300_two, names::kS300_Redy)));
}

}  // namespace
}  // namespace cg_scenario
