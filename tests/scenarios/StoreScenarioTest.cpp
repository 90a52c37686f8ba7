// StoreScenarioTest.cpp -- the store in the real "MainScene": a purchase through the store's own
// buttons in a running battle, and a battle whose bot shops from a rich save.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "battle/BattleReport.h"
#include "battle/BattleStats.h"
#include "battle/GameActions.h"
#include "bot/BattleBot.h"
#include "bot/StoreShopper.h"
#include "names/SceneNames.h"
#include "persistence/SaveLoadData.h"
#include "platform/app/AppOptions.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTest.h"
#include "presentation/ImageTransparencyFlicker.h"
#include "progress/UpgradeLines.h"
#include "scenes/SeededBattle.h"
#include "weapons/TargetIndicator.h"

namespace cg_test {
namespace {

using namespace cg;

// Dereferences the found object and its component without a check, so a caller must first know
// that b.scene is set; both tests assert that before their first call.
SaveLoadData& Saves(SeededBattle& b) {
  return *b.scene->Find(names::Path(names::kGameSetttings, names::kGameSaveLoad))
              ->GetComponent<SaveLoadData>();
}

// Before the first frame, as an earlier battle would have left the save.
void SeedMoney(SeededBattle& b, double money) {
  // Loads the whole tree, changes the money alone and writes the tree back, so upgrades and
  // settings in the save keep their values.
  auto tree = Saves(b).LoadGameData();
  tree->playerData->shopAndMoney->Money = money;
  Saves(b).SaveGameData(tree);
}

void Frame(SeededBattle& b) {
  b.Seconds(1.0 / 60.0);
}

TEST(StoreScenario, ARangeBoughtThroughTheStoreButtonsIsInForceWhenTheBattleResumes) {
  SeededBattle b(11);
  ASSERT_NE(b.scene, nullptr);
  // Enough for one purchase with a balance that is easy to check: 40000 less the 1000 of the first
  // distance level leaves 39000, shown as 39K.
  SeedMoney(b, 40000);
  b.Seconds(0.5);
  b.CloseBriefing();
  b.Seconds(1.0);
  auto* sight = b.scene->Find(names::Path(names::kPlayer, names::kMainCamera))
                    ->GetComponent<TargetIndicator>();
  auto* actions = b.GameMaster().GetComponent<GameActions>();
  ASSERT_NE(sight, nullptr);
  EXPECT_EQ(sight->maxTargetingDistance, 1100.0f);  // the saved level 0, pushed at the start
  auto* marker = b.scene->Find("ScreenArea/MainScreenParts/StoreButton/NewInStore")
                     ->GetComponent<ImageTransparencyFlicker>();
  EXPECT_TRUE(marker->NewItemExists);

  ASSERT_TRUE(ui::Press(
      *b.scene, names::Path(names::kScreenArea, names::kMainScreenParts, names::kStoreButton)));
  // Checked before another frame runs: the press itself must stop the time.
  EXPECT_EQ(Time::timeScale(), 0.0f);
  Frame(b);
  ASSERT_TRUE(ui::Press(*b.scene, "ScreenArea/StorePanel/MainPage/StingerTile"));
  Frame(b);
  const char* page = "ScreenArea/StorePanel/StingerPage";
  ASSERT_TRUE(ui::Press(*b.scene, std::string(page) + "/Rows/Distance/Buy"));
  // The label shows three times the distance that GameActions holds: 3 * 1132 = 3396. The
  // comparison covers the row's dots too, so a change of padding fails here.
  EXPECT_EQ(b.scene->Find(std::string(page) + "/Rows/Distance/Value")->GetComponent<Text>()->text,
            "Distantion ........................................ 3396 m");
  EXPECT_EQ(b.scene->Find("ScreenArea/StorePanel/Header/Wallet/Money")->GetComponent<Text>()->text,
            "39K");
  // Paused: the controller holds the new value but the sight still has the old one.
  EXPECT_EQ(actions->maxMANPADTargetingDistance, 1132.0f);
  // A frame passes with the store still open, so the next check proves that the sight waits for
  // the battle to resume and not just for the next frame.
  Frame(b);
  EXPECT_EQ(sight->maxTargetingDistance, 1100.0f);

  ASSERT_TRUE(ui::Press(*b.scene, std::string(page) + "/About/Back"));
  Frame(b);
  ASSERT_TRUE(ui::Press(*b.scene, names::Path(names::kScreenArea, names::kStorePanel,
                                              names::kHeader, names::kCloseButton)));
  // Closing the store restores the time scale at once, but the new range needs one more frame to
  // get from GameActions to the sight.
  EXPECT_EQ(Time::timeScale(), 1.0f);
  Frame(b);
  EXPECT_EQ(sight->maxTargetingDistance, 1132.0f);  // what the next missile is aimed with

  // Loads the save again to show that the purchase was written to it and not only applied to the
  // running battle.
  auto tree = Saves(b).LoadGameData();
  EXPECT_EQ(tree->playerData->shopAndMoney->Money, 39000.0);
  EXPECT_EQ(tree->playerData->shopAndMoney->stingerUpgrades->DistantionUpgradeLVL, 1);
}

// The price a line's purchase took to reach `level`, from the line table.
double PriceToReach(const std::string& page, const std::string& line, int level) {
  using namespace upgrade_lines;
  // Keys are the page and line names as the battle report spells them. Stinger and Igla share one
  // set of designs, so their prices are equal level for level.
  const std::map<std::string, const GradedLineDesign*> graded = {
      {"Stinger/distance", &kManpadDistance},
      {"Stinger/aiming", &kManpadAiming},
      {"Stinger/reloading", &kManpadReloading},
      {"Igla/distance", &kManpadDistance},
      {"Igla/aiming", &kManpadAiming},
      {"Igla/reloading", &kManpadReloading},
      {"HAWK/aiming", &kHawkAiming},
      {"HAWK/reloading", &kHawkReloading},
      {"S300/aiming", &kS300Aiming},
      {"S300/reloading", &kS300Reloading},
      {"radar/upTime", &kRadarUpTime},
      {"radar/reloading", &kRadarReloading}};
  // A switch line is bought once at a single price, so `level` plays no part in its lookup.
  const std::map<std::string, const SwitchLineDesign*> switches = {
      {"Stinger/doubleMissiles", &kManpadDoubleMissiles},
      {"Igla/doubleMissiles", &kManpadDoubleMissiles},
      {"HAWK/equip", &kHawkBattery},
      {"HAWK/doubleSystems", &kHawkDoubleSystems},
      {"S300/equip", &kS300Battery},
      {"S300/doubleSystems", &kS300DoubleSystems},
      {"radar/equip", &kRadar},
      {"radar/missileTracking", &kRadarMissileTracking}};
  const std::string key = page + "/" + line;
  // The table is indexed by the level held before the purchase: reaching level 1 costs the price
  // at index 0, reaching level 3 the price at index 2.
  if (auto g = graded.find(key); g != graded.end())
    return GradedLineAt(*g->second, level - 1).price;
  if (auto s = switches.find(key); s != switches.end()) return s->second->price;
  // ASSERT_ macros need a void function, so this records the failure and goes on; the -1 then
  // fails the caller's price comparison too.
  ADD_FAILURE() << "no line " << key;
  return -1;
}

TEST(StoreScenario, TheShoppingBotBuysThroughTheButtonsAndTheSaveAgreesToTheDollar) {
  Log::SetMuted(true);
  SeededBattle b(20261224);
  ASSERT_NE(b.scene, nullptr);
  const double startMoney = 5e6;
  SeedMoney(b, startMoney);
  StartBattleBot(b.world);
  StartStoreShopper(b.world);
  AppOptions options;
  // 180 seconds in steps of 0.05 make 3600 steps.
  options.fixedDt = 0.05;
  options.seconds = 180.0;  // the first aircraft come into range after about two minutes
  RunHeadless(options, b.world);
  StopStoreShopper();
  StopBattleBot();
  Log::SetMuted(false);

  const nlohmann::json report = nlohmann::json::parse(BattleReportJson());
  ASSERT_TRUE(report.contains("moneyEarned"));
  const auto& purchases = report.at("purchases");
  ASSERT_GE(purchases.size(), 10u) << report.dump();
  RecordProperty("purchases", static_cast<int>(purchases.size()));
  // The error count covers the whole process, so errors that an earlier test logged and did not
  // reset would fail this line.
  EXPECT_EQ(report.at("logErrors"), 0);

  double spent = 0;
  std::map<std::string, int> lastLevel;
  double lastPrice = 0;
  for (const auto& p : purchases) {
    const std::string page = p.at("page"), line = p.at("line");
    const int level = p.at("level");
    const double price = p.at("price");
    EXPECT_EQ(price, PriceToReach(page, line, level)) << p.dump();
    // A switch line must report kBoughtOn. A graded line must rise one level at a time: a key not
    // seen yet reads as 0, so its first purchase has to be level 1 and the next level 2.
    EXPECT_EQ(level,
              line.find("equip") == 0 || line.find("double") == 0 || line == "missileTracking"
                  ? kBoughtOn
                  : lastLevel[page + "/" + line] + 1)
        << p.dump();
    // Must follow the check above, which needs the previous level. After the loop the map holds
    // the final level of each line bought, for comparison with the save.
    lastLevel[page + "/" + line] = level;
    spent += price;
    lastPrice = price;
  }
  EXPECT_GE(lastPrice, 1000.0);

  auto tree = Saves(b).LoadGameData();
  const ShopAndMoney& shop = *tree->playerData->shopAndMoney;
  // Exact equality works on doubles here as long as the amounts are whole, since sums of whole
  // numbers this small are not rounded.
  EXPECT_EQ(shop.Money, startMoney + report.at("moneyEarned").get<double>() - spent);
  // A line the bot never bought reads as 0 from the map, so the save must then hold 0 for it as
  // well.
  EXPECT_EQ(shop.stingerUpgrades->DistantionUpgradeLVL, lastLevel["Stinger/distance"]);
  EXPECT_EQ(shop.stingerUpgrades->AimingUpgradeLVL, lastLevel["Stinger/aiming"]);
  EXPECT_EQ(shop.stingerUpgrades->ReloadingUpgradeLVL, lastLevel["Stinger/reloading"]);
  EXPECT_EQ(shop.radarUpgrades->Equiped, lastLevel["radar/equip"]);
  EXPECT_EQ(shop.radarUpgrades->UpTimeUpgradeLVL, lastLevel["radar/upTime"]);
  EXPECT_EQ(shop.radarUpgrades->ReloadingUpgradeLVL, lastLevel["radar/reloading"]);
  EXPECT_EQ(shop.hAWKUpgrades->Equiped, lastLevel["HAWK/equip"]);
  EXPECT_EQ(shop.s300Upgrades->Equiped, lastLevel["S300/equip"]);
  EXPECT_EQ(shop.s300Upgrades->AimingUpgradeLVL, lastLevel["S300/aiming"]);
  // The battle went on between visits: the shopping did not stop the kills.
  EXPECT_GT(report.at("totals").at("destroyed").get<int>(), 0);
  // An open store holds the time scale at 0, so 1 shows that the run did not end inside a visit.
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
}  // namespace cg_test
