// LongRadarUpTimeTest.cpp -- a long career's radar: bought up to level 1 200 of its up time (10 s
// growing 3% a level, far past what the countdown's milliseconds hold), switched on with its
// button, it highlights and keeps highlighting.
#include <gtest/gtest.h>

#include "persistence/GameData.h"
#include "persistence/SaveLoadData.h"
#include "platform/core/Log.h"
#include "platform/ui/UiTest.h"
#include "scenes/SeededBattle.h"
#include "weapons/RadarNavigationControl.h"

namespace cg_scenario {
namespace {

using namespace cg;

TEST(LongRadarUpTime, TheRadarOfLevel1200HighlightsInsteadOfStoppingAtOnce) {
  Log::SetMuted(true);
  SeededBattle b(5, 60);
  {  // before the first frame: what the store left in the save
    auto* saves = b.scene->Find("GameSetttings/GameSaveLoad")->GetComponent<SaveLoadData>();
    auto gameData = saves->LoadGameData();
    RadarUpgrades& radar = *gameData->playerData->shopAndMoney->radarUpgrades;
    radar.Equiped = 2;
    radar.UpTimeUpgradeLVL = 1200;
    saves->SaveGameData(gameData);
  }
  b.Seconds(0.5);
  auto* navigation = b.scene->FindObjectOfType<RadarNavigationControl>();
  ASSERT_NE(navigation, nullptr);
  EXPECT_GT(navigation->targetsHighlightingTime, 0) << "the up time wrapped negative";
  ASSERT_TRUE(ui::QueueClick(b.input, *b.scene, "ScreenArea/MainScreenParts/RadarBUT"));
  b.Seconds(0.1);
  ASSERT_TRUE(navigation->isWorking) << "the radar did not start, or stopped at once";
  b.Seconds(30.0);
  EXPECT_TRUE(navigation->isWorking) << "the highlighting ended at once";
  Log::SetMuted(false);
}

}  // namespace
}  // namespace cg_scenario
