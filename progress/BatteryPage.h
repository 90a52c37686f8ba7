// BatteryPage.h -- the behaviour the three battery pages (HAWK, S-300, radar) share, written
// once over the page's fields and a table of its lines. Included only by those three pages.
//
// Traits supplies: Record, RecordOf(ShopAndMoney&), kReportPage, the four record fields
// (kEquip, kAiming, kReloading, kDouble), the line designs (kAimingLine, kReloadingLine,
// kEquipLine, kDoubleLine) and the battle controller's fields (kAimingField,
// kReloadingField, kEquipField, kDoubleField). On the radar the aiming line is the up time and
// the double line the missile tracking.
#pragma once

#include <memory>

#include "battle/GameActions.h"
#include "persistence/GameData.h"
#include "persistence/SaveLoadData.h"
#include "progress/StorePageSupport.h"
#include "progress/UpgradeLines.h"

namespace cg {

template <class Page, class Traits>
struct BatteryPage {
  using Record = typename Traits::Record;

  static bool UpdateAllItemParts(Page& p) {
    SetUp(p);
    p.upgaradeExistFlag = true;
    UpdateAiming(p);
    UpdateReloading(p);
    UpdateEquip(p);
    UpdateDoubleSystems(p);
    p.upgaradeExistFlag = !p.upgaradeExistFlag;
    UpdateMoneyParts(p);
    return p.upgaradeExistFlag;
  }

  static void UpgradeAiming(Page& p) { Sell(p, Traits::kAimingLine, Traits::kAiming); }
  static void UpgradeReloading(Page& p) { Sell(p, Traits::kReloadingLine, Traits::kReloading); }
  static void UpgradeEquip(Page& p) { Press(p, Traits::kEquipLine, Traits::kEquip); }
  static void UpgradeDoubleSystems(Page& p) { Press(p, Traits::kDoubleLine, Traits::kDouble); }

 private:
  static void SetUp(Page& p) {
    if (!p.buttonsBound_) {
      // Bound once even when a collaborator is missing: a second binding would sell twice.
      p.buttonsBound_ = true;
      BindClick(p.aimingUpgradeBut, p, &Page::UpgradeAiming);
      BindClick(p.reloadingUpgradeBut, p, &Page::UpgradeReloading);
      BindClick(p.equipItemBut, p, &Page::UpgradeEquip);
      BindClick(p.buyDoubleSystemsBut, p, &Page::UpgradeDoubleSystems);
    }
    FindPageCollaborators(p);
  }

  static Record* Load(Page& p, std::shared_ptr<GameData>* data, ShopAndMoney** shop) {
    *data = LoadShop(p.saveLoadData, shop);
    return *shop ? Traits::RecordOf(**shop).get() : nullptr;
  }

  static void Sell(Page& p, const GradedLineDesign& design, std::int32_t Record::*level) {
    SetUp(p);
    ChangePageRecord(p, Traits::kReportPage, design.line, &Traits::RecordOf, level,
                     [&design](std::int32_t& value, double& money, double* paid) {
                       return SellGradedStep(design, value, money, paid);
                     });
  }

  static void Press(Page& p, const SwitchLineDesign& design, std::int32_t Record::*state) {
    SetUp(p);
    ChangePageRecord(p, Traits::kReportPage, design.line, &Traits::RecordOf, state,
                     [&design](std::int32_t& value, double& money, double* paid) {
                       return PressSwitchLine(design, value, money, paid);
                     });
  }

  static void UpdateGraded(Page& p, const GradedLineDesign& design, std::int32_t Record::*level,
                           const Ref<Text>& valueLabel, const Ref<Text>& priceLabel,
                           float GameActions::*field) {
    std::shared_ptr<GameData> data;
    ShopAndMoney* shop = nullptr;
    Record* record = Load(p, &data, &shop);
    if (!record) return;
    const GradedStep step = GradedLineAt(design, record->*level);
    // An upgrade of a battery not bought yet is no offer: its button does not take clicks.
    if (record->*Traits::kEquip == kBoughtOn)
      p.upgaradeExistFlag = p.upgaradeExistFlag && !CanPay(shop->Money, step.price);
    ShowText(priceLabel, PriceText(p.arounding, step.price, shop->Money));
    ShowText(valueLabel, ValueText(design, step.value));
    if (GameActions* actions = p.gameActions.get()) {
      actions->*field = ControllerValue(design, step.value);
      actions->updateParams = true;
    }
  }

  static void UpdateAiming(Page& p) {
    UpdateGraded(p, Traits::kAimingLine, Traits::kAiming, p.aimingSpecification_label,
                 p.aimingUpgrade_label, Traits::kAimingField);
  }
  static void UpdateReloading(Page& p) {
    UpdateGraded(p, Traits::kReloadingLine, Traits::kReloading, p.reloadingSpecification_label,
                 p.reloadingUpgrade_label, Traits::kReloadingField);
  }

  // Returns the state shown, or -1 when the save could not be read.
  static std::int32_t UpdateSwitch(Page& p, const SwitchLineDesign& design,
                                   std::int32_t Record::*state, const Ref<Text>& label,
                                   bool GameActions::*field) {
    std::shared_ptr<GameData> data;
    ShopAndMoney* shop = nullptr;
    Record* record = Load(p, &data, &shop);
    if (!record) return -1;
    const std::int32_t s = record->*state;
    // Counted even on a battery not bought, whose second line cannot be clicked yet.
    if (s == kNotBought)
      p.upgaradeExistFlag = p.upgaradeExistFlag && !CanPay(shop->Money, design.price);
    if (s == kNotBought || s == kBoughtOff || s == kBoughtOn)
      ShowText(label, SwitchText(p.arounding, design, s, shop->Money));
    if (GameActions* actions = p.gameActions.get()) {
      actions->*field = s == kBoughtOn;
      actions->updateParams = true;
    }
    return s;
  }

  static void UpdateEquip(Page& p) {
    const std::int32_t s =
        UpdateSwitch(p, Traits::kEquipLine, Traits::kEquip, p.equipItem_label, Traits::kEquipField);
    if (s < 0) return;
    SetClickable(p.aimingUpgradeBut, s != kNotBought);
    SetClickable(p.reloadingUpgradeBut, s != kNotBought);
    SetClickable(p.buyDoubleSystemsBut, s != kNotBought);
  }
  static void UpdateDoubleSystems(Page& p) {
    UpdateSwitch(p, Traits::kDoubleLine, Traits::kDouble, p.buyDoubleSystems_label,
                 Traits::kDoubleField);
  }

  static void UpdateMoneyParts(Page& p) {
    ShopAndMoney* shop = nullptr;
    auto data = LoadShop(p.saveLoadData, &shop);
    if (!shop) return;
    const std::string money = p.arounding.ThreeNumFormat(shop->Money);
    ShowText(p.moneyScore_label, money);
    ShowText(p.moneyScoreInPage_label, money);
  }
};

}  // namespace cg
