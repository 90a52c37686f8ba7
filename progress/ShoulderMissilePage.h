// ShoulderMissilePage.h -- the behaviour of the two shoulder-missile pages (Stinger, Igla),
// written once over the page's own fields. Included only by those two pages.
//
// Page supplies: Record (its upgrade record type), RecordOf(ShopAndMoney&), kMissileName,
// kReportPage, OwnMoneyLabel(), and the fields of the store page.
#pragma once

#include <memory>

#include "battle/GameActions.h"
#include "persistence/GameData.h"
#include "persistence/SaveLoadData.h"
#include "progress/StorePageSupport.h"
#include "progress/UpgradeLines.h"

namespace cg {

// Runs a shoulder-missile store page on the fields of Page and keeps no state of its own.
// UpdateAllItemParts is the refresh: it redraws the lines from the save, sets the battle
// controller's fields if this missile is the carried one, and reports whether an offer can be
// paid. The upgrade methods and Equip change the save; like the refresh they run SetUp first,
// which binds the buttons once and finds the collaborators. Each step loads the shop for itself,
// so a change must be saved before a label is refreshed.
template <class Page>
struct ShoulderMissilePage {
  using Record = typename Page::Record;

  // One graded line: its design, the record's level, the page's two labels and the battle
  // controller's field it sets.
  struct LineBinding {
    const GradedLineDesign* design;
    std::int32_t Record::*level;
    Ref<Text> Page::*valueLabel;
    Ref<Text> Page::*priceLabel;
    float GameActions::*field;
  };
  // The values follow the order of LineBinding's fields. Holding pointers to members lets one
  // UpdateGraded and one UpgradeGraded serve all three graded lines.
  static LineBinding GetDistantionSpecifications() {
    return {&upgrade_lines::kManpadDistance, &Record::DistantionUpgradeLVL,
            &Page::distantionSpecification_label, &Page::distantionUpgrade_label,
            &GameActions::maxMANPADTargetingDistance};
  }
  static LineBinding GetAimingSpecifications() {
    return {&upgrade_lines::kManpadAiming, &Record::AimingUpgradeLVL,
            &Page::aimingSpecification_label, &Page::aimingUpgrade_label,
            &GameActions::MANPADAimingTime};
  }
  static LineBinding GetReloadingSpecifications() {
    return {&upgrade_lines::kManpadReloading, &Record::ReloadingUpgradeLVL,
            &Page::reloadingSpecification_label, &Page::reloadingUpgrade_label,
            &GameActions::MANPADReloadingTime};
  }

  // During the refresh upgaradeExistFlag means "nothing affordable so far", and the lines can only
  // turn it false. The inversion near the end gives it its final sense: one affordable line makes
  // it false, the inversion makes it true, and true is returned. Leaving between the two
  // assignments would keep the flag in the opposite sense.
  static bool UpdateAllItemParts(Page& p) {
    SetUp(p);
    p.upgaradeExistFlag = true;
    UpdateGraded(p, GetDistantionSpecifications());
    UpdateGraded(p, GetAimingSpecifications());
    UpdateGraded(p, GetReloadingSpecifications());
    UpdateEquip(p);
    UpdateDoubleMissiles(p);
    p.upgaradeExistFlag = !p.upgaradeExistFlag;
    UpdateMoneyParts(p);
    return p.upgaradeExistFlag;
  }

  static void UpgradeGraded(Page& p, const LineBinding& binding) {
    SetUp(p);
    const GradedLineDesign& design = *binding.design;
    // The binding picks the level inside the record; level and money reach SellGradedStep by
    // reference, so a sale can change both.
    ChangePageRecord(p, Page::kReportPage, design.line, &Page::RecordOf, binding.level,
                     [&design](std::int32_t& level, double& money, double* paid) {
                       return SellGradedStep(design, level, money, paid);
                     });
  }

  static void UpgradeDoubleMissiles(Page& p) {
    SetUp(p);
    ChangePageRecord(
        p, Page::kReportPage, upgrade_lines::kManpadDoubleMissiles.line, &Page::RecordOf,
        &Record::DoubleMissilesUpgrade, [](std::int32_t& state, double& money, double* paid) {
          return PressSwitchLine(upgrade_lines::kManpadDoubleMissiles, state, money, paid);
        });
  }

  // Carry this missile. Only its own label changes now; the other page and the controller's
  // range and times follow at the store's next refresh.
  static void Equip(Page& p) {
    SetUp(p);
    ShopAndMoney* shop = nullptr;
    auto data = LoadShop(p.saveLoadData, &shop);
    if (!shop) return;
    shop->MissileLauncherType = p.missileLauncherType;
    // Saved before UpdateEquip, which loads the shop again and compares its launcher type with the
    // page's.
    SaveShop(p.saveLoadData, data);
    RecordPurchase(Page::kReportPage, upgrade_lines::kCarryLine, p.missileLauncherType, 0.0);
    UpdateEquip(p);
  }

 private:
  static void SetUp(Page& p) {
    if (!p.buttonsBound_) {
      // Bound once even when a collaborator is missing: a second binding would sell twice.
      p.buttonsBound_ = true;
      BindClick(p.distantionUpgradeBut, p, &Page::UpgradeDistantion);
      BindClick(p.aimingUpgradeBut, p, &Page::UpgradeAiming);
      BindClick(p.reloadingUpgradeBut, p, &Page::UpgradeReloading);
      BindClick(p.equipMissileBut, p, &Page::Equip);
      BindClick(p.buyDoubledeckerBut, p, &Page::UpgradeDoubleMissiles);
    }
    FindPageCollaborators(p);
  }

  // Both missile pages write the same controller fields, so only the page whose type is stored in
  // the shop may set them. Without this test the page refreshed last would win.
  static bool Carried(const Page& p, const ShopAndMoney& shop) {
    return shop.MissileLauncherType == p.missileLauncherType;
  }

  static void UpdateGraded(Page& p, const LineBinding& binding) {
    ShopAndMoney* shop = nullptr;
    auto data = LoadShop(p.saveLoadData, &shop);
    Record* record = shop ? Page::RecordOf(*shop).get() : nullptr;
    // Without a shop or record the step ends here, leaving labels, flag and controller untouched.
    if (!record) return;
    const GradedStep step = GradedLineAt(*binding.design, record->*binding.level);
    // Once false the flag stays false, so a later line that is too dear does not hide an
    // affordable one.
    p.upgaradeExistFlag = p.upgaradeExistFlag && !CanPay(shop->Money, step.price);
    ShowText(p.*binding.priceLabel, PriceText(p.arounding, step.price, shop->Money));
    ShowText(p.*binding.valueLabel, ValueText(*binding.design, step.value));
    GameActions* actions = p.gameActions.get();
    if (actions && Carried(p, *shop)) {
      actions->*binding.field = ControllerValue(*binding.design, step.value);
      actions->updateParams = true;
    }
  }

  static void UpdateEquip(Page& p) {
    ShopAndMoney* shop = nullptr;
    auto data = LoadShop(p.saveLoadData, &shop);
    if (!shop) return;
    if (!Carried(p, *shop)) {
      ShowText(p.equipMissile_label, kNotEquippedText);
      return;
    }
    ShowText(p.equipMissile_label, kEquippedText);
    if (GameActions* actions = p.gameActions.get()) {
      actions->MANPADMissileName = Page::kMissileName;
      actions->updateParams = true;
    }
  }

  static void UpdateDoubleMissiles(Page& p) {
    ShopAndMoney* shop = nullptr;
    auto data = LoadShop(p.saveLoadData, &shop);
    Record* record = shop ? Page::RecordOf(*shop).get() : nullptr;
    if (!record) return;
    const std::int32_t state = record->DoubleMissilesUpgrade;
    const auto& design = upgrade_lines::kManpadDoubleMissiles;
    if (state == kNotBought)
      p.upgaradeExistFlag = p.upgaradeExistFlag && !CanPay(shop->Money, design.price);
    // Any other state leaves the label as it was, and the controller gets false below, since only
    // kBoughtOn enables double missiles.
    if (state == kNotBought || state == kBoughtOff || state == kBoughtOn)
      ShowText(p.buyDoubledecker_label, SwitchText(p.arounding, design, state, shop->Money));
    GameActions* actions = p.gameActions.get();
    if (actions && Carried(p, *shop)) {
      actions->doubleMANPADMissiles = state == kBoughtOn;
      actions->updateParams = true;
    }
  }

  static void UpdateMoneyParts(Page& p) {
    ShopAndMoney* shop = nullptr;
    auto data = LoadShop(p.saveLoadData, &shop);
    if (!shop) return;
    const std::string money = p.arounding.ThreeNumFormat(shop->Money);
    ShowText(p.moneyScore_label, money);
    ShowText(p.OwnMoneyLabel(), money);
  }
};

}  // namespace cg
