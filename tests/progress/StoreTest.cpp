// StoreTest.cpp -- the upgrade pages and the store navigation: labels, prices, purchases,
// switches and what reaches the battle controller.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "battle/BattleStats.h"
#include "names/SceneNames.h"
#include "progress/StoreOffers.h"
#include "progress/UpgradeLines.h"
#include "tests/progress/ScoreFixture.h"

namespace cg_test {
namespace {

// These tests drive the store through its save data and its buttons, then read back labels, money,
// levels, the battle controller's fields and the purchase log. A test usually writes the shop
// state through Shop, steps the scene so that the store takes it in, and clicks buttons as a
// player would. Writing the save alone doesn't redraw a label, so a later change needs a page
// refresh before the text is read. The last test needs no scene: it asks the offer functions
// directly about a shop built in memory.
const std::string kRed = "<color=#FF0000>";

// Gives a test short access to the shop part of the saved game. It only borrows the scene, so it
// must not outlive it.
struct Shop {
  ScoreScene& s;
  std::shared_ptr<GameData> tree() { return s.saves->LoadGameData(); }
  ShopAndMoney& shop() { return *tree()->playerData->shopAndMoney; }
  void Save() { s.saves->SaveGameData(tree()); }
  // One loaded tree is held from the change to the save, so the object that was edited is the one
  // written back.
  void Set(const std::function<void(ShopAndMoney&)>& change) {
    auto t = tree();
    change(*t->playerData->shopAndMoney);
    s.saves->SaveGameData(t);
  }
};

// A click on a button the player can see: its page and the store are open.
void Click(const Ref<Button>& button) {
  // Pages start inactive, so the whole chain up to the root is switched on first. The chain stays
  // on unless the click handler itself closes something, which lets a later check for an inactive
  // page prove that the handler ran.
  for (GameObject* o = &button->gameObject(); o; o = o->parent())
    o->SetActive(true);
  button->OnPointerClick();
}

// One graded line of one page. The pages are different classes with different level fields, so
// accessors let a single loop run the same checks on all of them.
struct TellingRow {
  const char* name;
  // Returns a reference because the loop both sets the level and reads it after a purchase.
  std::function<std::int32_t&(ShopAndMoney&)> level;
  std::function<Text*(TestStore&)> value;
  std::function<Text*(TestStore&)> price;
  std::function<const Ref<Button>&(TestStore&)> buy;
  std::function<bool(TestStore&)> refresh;
  const char* caption;
  // Indexed by level 0, 1 and 2, as is `values`.
  const char* prices[3];
  const char* values[3];
  int last;  // the last level a purchase reaches; 0: no limit
};

TEST(UpgradePages, TellingRowsShowPriceAndValueAndStopAtTheLastLevel) {
  const char* dist = "Distantion ........................................ ";
  const char* aim = "Aiming time ..................................... ";
  const char* rel = "Reloading time ................................ ";
  const char* up = "Up time ........................................... ";
  auto stinger = [](TestStore& t) { return t.stinger; };
  (void)stinger;
  // Prices rise by a fixed step: the stinger's distance costs 1000 plus 30000 per level, giving
  // 1K, 31K and 61K. Labels keep three digits and cut the rest: the radar's reloading rises by
  // 7500 from 750, so level 2 costs 15750 and reads 15.7K. A distance label shows three times the
  // sight's range, so 3300 m stands for 1100.
  const TellingRow rows[] = {
      {"stinger distance",
       [](ShopAndMoney& m) -> std::int32_t& { return m.stingerUpgrades->DistantionUpgradeLVL; },
       [](TestStore& t) { return t.stinger->distantionSpecification_label.get(); },
       [](TestStore& t) { return t.stinger->distantionUpgrade_label.get(); },
       [](TestStore& t) -> const Ref<Button>& { return t.stinger->distantionUpgradeBut; },
       [](TestStore& t) { return t.stinger->UpdateAllItemParts(); },
       dist,
       {"$ 1K", "$ 31K", "$ 61K"},
       {"3300 m", "3396 m", "3498 m"},
       231},
      {"stinger aiming",
       [](ShopAndMoney& m) -> std::int32_t& { return m.stingerUpgrades->AimingUpgradeLVL; },
       [](TestStore& t) { return t.stinger->aimingSpecification_label.get(); },
       [](TestStore& t) { return t.stinger->aimingUpgrade_label.get(); },
       [](TestStore& t) -> const Ref<Button>& { return t.stinger->aimingUpgradeBut; },
       [](TestStore& t) { return t.stinger->UpdateAllItemParts(); },
       aim,
       {"$ 1K", "$ 31K", "$ 61K"},
       {"3 s", "2.84 s", "2.7 s"},
       112},
      {"igla reloading",
       [](ShopAndMoney& m) -> std::int32_t& { return m.iglaUpgrades->ReloadingUpgradeLVL; },
       [](TestStore& t) { return t.igla->reloadingSpecification_label.get(); },
       [](TestStore& t) { return t.igla->reloadingUpgrade_label.get(); },
       [](TestStore& t) -> const Ref<Button>& { return t.igla->reloadingUpgradeBut; },
       [](TestStore& t) { return t.igla->UpdateAllItemParts(); },
       rel,
       {"$ 1K", "$ 31K", "$ 61K"},
       {"8 s", "7.59 s", "7.21 s"},
       131},
      {"hawk aiming",
       [](ShopAndMoney& m) -> std::int32_t& { return m.hAWKUpgrades->AimingUpgradeLVL; },
       [](TestStore& t) { return t.hawk->aimingSpecification_label.get(); },
       [](TestStore& t) { return t.hawk->aimingUpgrade_label.get(); },
       [](TestStore& t) -> const Ref<Button>& { return t.hawk->aimingUpgradeBut; },
       [](TestStore& t) { return t.hawk->UpdateAllItemParts(); },
       aim,
       {"$ 2K", "$ 62K", "$ 122K"},
       {"15 s", "14.7 s", "14.4 s"},
       362},
      {"hawk reloading",
       [](ShopAndMoney& m) -> std::int32_t& { return m.hAWKUpgrades->ReloadingUpgradeLVL; },
       [](TestStore& t) { return t.hawk->reloadingSpecification_label.get(); },
       [](TestStore& t) { return t.hawk->reloadingUpgrade_label.get(); },
       [](TestStore& t) -> const Ref<Button>& { return t.hawk->reloadingUpgradeBut; },
       [](TestStore& t) { return t.hawk->UpdateAllItemParts(); },
       rel,
       {"$ 1K", "$ 31K", "$ 61K"},
       {"35 s", "34.3 s", "33.61 s"},
       404},
      {"s300 aiming",
       [](ShopAndMoney& m) -> std::int32_t& { return m.s300Upgrades->AimingUpgradeLVL; },
       [](TestStore& t) { return t.s300->aimingSpecification_label.get(); },
       [](TestStore& t) { return t.s300->aimingUpgrade_label.get(); },
       [](TestStore& t) -> const Ref<Button>& { return t.s300->aimingUpgradeBut; },
       [](TestStore& t) { return t.s300->UpdateAllItemParts(); },
       aim,
       {"$ 3K", "$ 93K", "$ 183K"},
       {"10 s", "9.85 s", "9.7 s"},
       458},
      {"s300 reloading",
       [](ShopAndMoney& m) -> std::int32_t& { return m.s300Upgrades->ReloadingUpgradeLVL; },
       [](TestStore& t) { return t.s300->reloadingSpecification_label.get(); },
       [](TestStore& t) { return t.s300->reloadingUpgrade_label.get(); },
       [](TestStore& t) -> const Ref<Button>& { return t.s300->reloadingUpgradeBut; },
       [](TestStore& t) { return t.s300->UpdateAllItemParts(); },
       rel,
       {"$ 2K", "$ 62K", "$ 122K"},
       {"55 s", "54.17 s", "53.36 s"},
       570},
      {"radar up time",
       [](ShopAndMoney& m) -> std::int32_t& { return m.radarUpgrades->UpTimeUpgradeLVL; },
       [](TestStore& t) { return t.radar->aimingSpecification_label.get(); },
       [](TestStore& t) { return t.radar->aimingUpgrade_label.get(); },
       [](TestStore& t) -> const Ref<Button>& { return t.radar->aimingUpgradeBut; },
       [](TestStore& t) { return t.radar->UpdateAllItemParts(); },
       up,
       {"$ 500", "$ 5.5K", "$ 10.5K"},
       {"10 s", "10.29 s", "10.6 s"},
       0},
      {"radar reloading",
       [](ShopAndMoney& m) -> std::int32_t& { return m.radarUpgrades->ReloadingUpgradeLVL; },
       [](TestStore& t) { return t.radar->reloadingSpecification_label.get(); },
       [](TestStore& t) { return t.radar->reloadingUpgrade_label.get(); },
       [](TestStore& t) -> const Ref<Button>& { return t.radar->reloadingUpgradeBut; },
       [](TestStore& t) { return t.radar->UpdateAllItemParts(); },
       rel,
       {"$ 750", "$ 8.25K", "$ 15.7K"},
       {"55 s", "50.87 s", "47.05 s"},
       111},
  };
  for (const TellingRow& row : rows) {
    // A new scene for each row keeps the levels and purchases of one row out of the next.
    ScoreScene s;
    Shop shop{s};
    // Far more than any price in the table, so no label turns red and money never stops a
    // purchase.
    shop.Set([](ShopAndMoney& m) { m.Money = 1e15; });
    s.Step();
    for (int level = 0; level < 3; ++level) {
      shop.Set([&](ShopAndMoney& m) { row.level(m) = level; });
      // The level was changed in the save behind the page's back, so the page must redraw before
      // its labels are compared.
      row.refresh(s.store);
      EXPECT_EQ(row.price(s.store)->text, row.prices[level]) << row.name << " " << level;
      EXPECT_EQ(row.value(s.store)->text, std::string(row.caption) + row.values[level])
          << row.name << " " << level;
    }
    // Graded buttons sell only on a battery that is bought.
    shop.Set([&](ShopAndMoney& m) {
      m.hAWKUpgrades->Equiped = m.s300Upgrades->Equiped = m.radarUpgrades->Equiped = kBoughtOn;
      // Starts one level below the limit, so the first click reaches it and the second must change
      // nothing: the stinger's distance goes from 230 to 231 and stays there. The row without a
      // limit starts at 5000 and must keep climbing, to 5001 and then 5002.
      row.level(m) = row.last ? row.last - 1 : 5000;
    });
    // The page has to see that the batteries are now bought before its graded buttons are clicked.
    row.refresh(s.store);
    Click(row.buy(s.store));
    const int reached = row.level(shop.shop());
    EXPECT_EQ(reached, row.last ? row.last : 5001) << row.name;
    Click(row.buy(s.store));
    EXPECT_EQ(row.level(shop.shop()), row.last ? row.last : 5002) << row.name << ": the limit";
  }
}

// Pins the boundary of the price check: 1000 against a price of 1000 is enough. The same purchase
// leaves 0, so the next 1K line turns red and the page reports nothing affordable.
TEST(UpgradePages, MoneyEqualToThePriceBuysAndLeavesNothing) {
  ScoreScene s;
  Shop shop{s};
  shop.Set([](ShopAndMoney& m) { m.Money = 1000; });
  s.Step();
  EXPECT_TRUE(s.store.stinger->UpdateAllItemParts());
  EXPECT_EQ(s.store.stinger->distantionUpgrade_label->text, "$ 1K");  // not red
  EXPECT_TRUE(s.store.marker->NewItemExists);
  Click(s.store.stinger->distantionUpgradeBut);
  EXPECT_EQ(shop.shop().Money, 0.0);
  EXPECT_EQ(shop.shop().stingerUpgrades->DistantionUpgradeLVL, 1);
  // The first step: 3 x 1132 on the label, 1132 for the sight.
  EXPECT_EQ(s.store.stinger->distantionSpecification_label->text,
            "Distantion ........................................ 3396 m");
  // The purchase reaches the battle controller at once, without closing the page.
  EXPECT_EQ(s.actions->maxMANPADTargetingDistance, 1132.0f);
  EXPECT_TRUE(s.actions->updateParams);
  EXPECT_EQ(s.store.stinger->aimingUpgrade_label->text, kRed + "$ 1K</color>");
  EXPECT_FALSE(s.store.stinger->UpdateAllItemParts());
  // Calling back() on an empty list is undefined, so the test must stop here if nothing was
  // recorded.
  ASSERT_FALSE(BattleStats::Instance().purchases().empty());
  const StorePurchase& p = BattleStats::Instance().purchases().back();
  EXPECT_EQ(p.page, "Stinger");
  EXPECT_EQ(p.line, "distance");
  // The log holds the level reached by the purchase, not the one it started from.
  EXPECT_EQ(p.level, 1);
  EXPECT_EQ(p.price, 1000);
}

// At level 112 the aiming time has fallen to 0 s and no further level is sold, yet a price is
// still shown. It is 1000 + 112 x 30000 = 3361000, which 3.4 million covers, so the label stays
// plain. The click must then leave both level and money untouched.
TEST(UpgradePages, AimingAtLevel112IsRefusedYetCountsAsAffordable) {
  ScoreScene s;
  Shop shop{s};
  shop.Set([](ShopAndMoney& m) {
    m.Money = 3.4e6;
    m.stingerUpgrades->AimingUpgradeLVL = 112;
    m.stingerUpgrades->DistantionUpgradeLVL = 200;  // 6.0M: out of reach
    m.stingerUpgrades->ReloadingUpgradeLVL = 200;
    // Already owned, so this line has no price left to pay.
    m.stingerUpgrades->DoubleMissilesUpgrade = kBoughtOn;
  });
  s.Step();
  EXPECT_EQ(s.store.stinger->aimingUpgrade_label->text, "$ 3.36M");
  EXPECT_EQ(s.store.stinger->aimingSpecification_label->text,
            "Aiming time ..................................... 0 s");
  EXPECT_TRUE(s.store.marker->NewItemExists);
  Click(s.store.stinger->aimingUpgradeBut);
  EXPECT_EQ(shop.shop().stingerUpgrades->AimingUpgradeLVL, 112);
  EXPECT_EQ(shop.shop().Money, 3.4e6);
  // The bot knows better than the marker: nothing here would sell.
  for (const StoreOffer& offer : PurchasableOffers(shop.shop()))
    EXPECT_NE(offer.page, StorePage::Stinger);
}

// NaN fails every ordered comparison, but infinity would pass a plain check against the price.
// Expecting red labels and no sale for both means that money must be finite before it counts. Both
// kinds of purchase are clicked, a graded line and a one-time switch.
TEST(UpgradePages, MoneyThatIsNoNumberBuysNothing) {
  for (double money :
       {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    ScoreScene s;
    Shop shop{s};
    shop.Set([&](ShopAndMoney& m) { m.Money = money; });
    s.Step();
    EXPECT_FALSE(s.store.marker->NewItemExists) << money;
    EXPECT_EQ(s.store.stinger->distantionUpgrade_label->text, kRed + "$ 1K</color>");
    Click(s.store.stinger->distantionUpgradeBut);
    Click(s.store.stinger->buyDoubledeckerBut);
    EXPECT_EQ(shop.shop().stingerUpgrades->DistantionUpgradeLVL, 0) << money;
    EXPECT_EQ(shop.shop().stingerUpgrades->DoubleMissilesUpgrade, kNotBought) << money;
  }
}

// Label colour and button state follow different rules. The colour depends on money alone: 3
// million covers the second launcher, so its price is plain although its button is off. The button
// depends on owning the battery: buying that for 500K leaves 2.5 million, so the button comes on
// while the price turns red.
TEST(UpgradePages, ABatteryNotBoughtStillCountsItsSecondLauncher) {
  ScoreScene s;
  Shop shop{s};
  shop.Set([](ShopAndMoney& m) {
    m.Money = 3e6;
    m.MissileLauncherType = 0;
  });
  s.Step();
  HAWKStoreItemControl& hawk = *s.store.hawk;
  EXPECT_EQ(hawk.buyDoubleSystems_label->text, "$ 3M");
  EXPECT_EQ(hawk.equipItem_label->text, "$ 500K");
  EXPECT_FALSE(hawk.buyDoubleSystemsBut->interactable);
  EXPECT_FALSE(hawk.aimingUpgradeBut->interactable);
  EXPECT_TRUE(hawk.UpdateAllItemParts());
  EXPECT_FALSE(s.actions->antiHeliTurretExist);

  Click(hawk.equipItemBut);
  EXPECT_EQ(hawk.equipItem_label->text, "EQUIPPED");
  EXPECT_TRUE(hawk.buyDoubleSystemsBut->interactable);
  EXPECT_TRUE(s.actions->antiHeliTurretExist);
  EXPECT_EQ(shop.shop().Money, 2.5e6);
  EXPECT_EQ(hawk.buyDoubleSystems_label->text, kRed + "$ 3M</color>");
}

// The first click pays the whole 2 million. The next two only switch the item off and on again,
// and they must work with no money left.
TEST(UpgradePages, ABoughtSwitchAlternatesWithoutChargingAgain) {
  ScoreScene s;
  Shop shop{s};
  shop.Set([](ShopAndMoney& m) { m.Money = 2e6; });
  s.Step();
  FIM92StingerStoreItemControl& page = *s.store.stinger;
  const char* expected[] = {"EQUIPPED", "<color=#FF0000>NOT EQUIPPED</color>", "EQUIPPED"};
  for (const char* label : expected) {
    Click(page.buyDoubledeckerBut);
    EXPECT_EQ(page.buyDoubledecker_label->text, label);
    // The std::string is needed for a comparison of the text; comparing the two char pointers
    // would compare addresses.
    EXPECT_EQ(s.actions->doubleMANPADMissiles, std::string(label) == "EQUIPPED");
    EXPECT_EQ(shop.shop().Money, 0.0);
  }
  const auto& purchases = BattleStats::Instance().purchases();
  // The entries are counted back from the end, so at least three must exist or the unsigned
  // subtraction wraps. The third from last is the click that paid; the later switches are logged
  // with a price of 0.
  ASSERT_GE(purchases.size(), 3u);
  EXPECT_EQ(purchases[purchases.size() - 3].price, 2000000);
  EXPECT_EQ(purchases.back().price, 0);
  EXPECT_EQ(purchases.back().line, "doubleMissiles");
}

// Follows one change of missile through the store and records when each part catches up: the
// page's own label on the click, the battle controller on closing, and the other missile's label
// only when a page is next opened.
TEST(StoreNavigation, EquippingTheIglaAndClosingItsPagePushesItsValues) {
  ScoreScene s;
  Shop shop{s};
  shop.Set([](ShopAndMoney& m) {
    m.MissileLauncherType = 0;
    // Raises the Igla's range to 1132 against the Stinger's 1100, so the range alone tells whose
    // values the controller holds.
    m.iglaUpgrades->DistantionUpgradeLVL = 1;
  });
  s.Step();
  TestStore& t = s.store;
  EXPECT_EQ(s.actions->MANPADMissileName, names::kStinger);
  EXPECT_EQ(s.actions->maxMANPADTargetingDistance, 1100.0f);

  t.mainPage->gameObject().SetActive(true);  // as the store button shows it
  t.panel->SetActive(true);
  s.Step();  // the main page binds its buttons before its first frame
  // Click switches the main page on first, so finding it inactive afterwards shows that opening a
  // page closes it.
  Click(t.mainPage->iglaOpenBut);
  EXPECT_TRUE(t.igla->gameObject().activeSelf());
  EXPECT_FALSE(t.mainPage->gameObject().activeSelf());
  EXPECT_EQ(t.igla->equipMissile_label->text, kNotEquippedText);
  EXPECT_EQ(t.stinger->equipMissile_label->text, kEquippedText);

  Click(t.igla->equipMissileBut);
  EXPECT_EQ(t.igla->equipMissile_label->text, "EQUIPPED");     // at once
  EXPECT_EQ(t.stinger->equipMissile_label->text, "EQUIPPED");  // until its next refresh
  EXPECT_EQ(s.actions->maxMANPADTargetingDistance, 1100.0f);   // the range follows on close

  Click(t.mainPage->iglaCloseBut);
  EXPECT_TRUE(t.mainPage->gameObject().activeSelf());
  EXPECT_FALSE(t.igla->gameObject().activeSelf());
  EXPECT_EQ(s.actions->MANPADMissileName, names::kIgla);
  EXPECT_EQ(s.actions->maxMANPADTargetingDistance, 1132.0f);
  EXPECT_EQ(t.stinger->equipMissile_label->text, "EQUIPPED");  // closing refreshes the carried page

  Click(t.mainPage->radarOpenBut);  // opening any page refreshes both missile pages
  EXPECT_EQ(t.stinger->equipMissile_label->text, kNotEquippedText);
}

TEST(StoreOffers, TheCheapestSellableOfferOfTheCarriedMissileAndTheBatteries) {
  ShopAndMoney shop;
  shop.stingerUpgrades = std::make_shared<StingerUpgrades>();
  shop.iglaUpgrades = std::make_shared<IglaUpgrades>();
  shop.radarUpgrades = std::make_shared<RadarUpgrades>();
  shop.hAWKUpgrades = std::make_shared<HAWKUpgrades>();
  shop.s300Upgrades = std::make_shared<S300Upgrades>();
  // One short of the Stinger's first price of 1000. It would cover the radar's up time at 500, but
  // that isn't offered until the radar is bought.
  shop.Money = 999;
  EXPECT_FALSE(CheapestOffer(shop).has_value());
  // Enough for the first levels but below the HAWK's 500K, and the radar's 500 now undercuts the
  // missile's 1000.
  shop.Money = 300000;
  shop.radarUpgrades->Equiped = kBoughtOn;  // its up time at 500 is now on sale
  auto offer = CheapestOffer(shop);
  // Reading an empty optional is undefined, so the test stops here if there is no offer.
  ASSERT_TRUE(offer.has_value());
  EXPECT_EQ(offer->page, StorePage::Radar);
  EXPECT_EQ(offer->line, StoreLine::Aiming);
  EXPECT_EQ(offer->price, 500.0);
  shop.radarUpgrades->Equiped = kNotBought;
  // Selects the Igla, so the Stinger's lines drop out even though its distance would also cost 1K.
  shop.MissileLauncherType = 1;
  shop.stingerUpgrades->DistantionUpgradeLVL = 0;
  // Distance now costs 1000 + 3 x 30000 = 91000. Aiming and reloading both start at 1K, and the
  // tie goes to aiming.
  shop.iglaUpgrades->DistantionUpgradeLVL = 3;  // 91K; the Igla's aiming at 1K comes first
  offer = CheapestOffer(shop);
  ASSERT_TRUE(offer.has_value());
  EXPECT_EQ(offer->page, StorePage::Igla);
  EXPECT_EQ(offer->line, StoreLine::Aiming);
}

}  // namespace
}  // namespace cg_test
