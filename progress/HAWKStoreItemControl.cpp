// HAWKStoreItemControl.cpp -- the HAWK page: its lines on the battery page behaviour.
#include "progress/HAWKStoreItemControl.h"

#include "progress/BatteryPage.h"

namespace cg {

// Supplies the record, prices and controller fields that the shared battery code needs, then
// forwards each page operation to it. A refresh reads the saved record through these member
// pointers, updates labels and copies the resulting values into GameActions. A click goes through
// the same table to change one field of the record.
CG_REFLECT(HAWKStoreItemControl, CG_FIELD(moneyScore_label), CG_FIELD(moneyScoreInPage_label),
           CG_FIELD(aimingSpecification_label), CG_FIELD(reloadingSpecification_label),
           CG_FIELD(aimingUpgradeBut), CG_FIELD(aimingUpgrade_label), CG_FIELD(reloadingUpgradeBut),
           CG_FIELD(reloadingUpgrade_label), CG_FIELD(equipItemBut), CG_FIELD(equipItem_label),
           CG_FIELD(buyDoubleSystemsBut), CG_FIELD(buyDoubleSystems_label),
           CG_FIELD(upgaradeExistFlag), CG_FIELD(gameActions), CG_FIELD(saveLoadData),
           CG_FIELD(arounding), CG_OP(UpdateAllItemParts), CG_OP(UpgradeAiming),
           CG_OP(UpgradeReloading), CG_OP(UpgradeEquip), CG_OP(UpgradeDoubleSystems))

struct HAWKPageLines {
  using Record = HAWKUpgrades;
  static constexpr const char* kReportPage = "HAWK";
  // Returns the shop's own pointer by reference. When it holds null, the line refreshes return
  // early and leave their labels alone.
  static std::shared_ptr<Record>& RecordOf(ShopAndMoney& shop) { return shop.hAWKUpgrades; }
  // Besides its own line, this field decides whether the graded upgrades count as offers: they do
  // only while it equals kBoughtOn.
  static constexpr std::int32_t Record::*kEquip = &Record::Equiped;
  static constexpr std::int32_t Record::*kAiming = &Record::AimingUpgradeLVL;
  static constexpr std::int32_t Record::*kReloading = &Record::ReloadingUpgradeLVL;
  static constexpr std::int32_t Record::*kDouble = &Record::DoubleSystemUpgrade;
  static constexpr const GradedLineDesign& kAimingLine = upgrade_lines::kHawkAiming;
  static constexpr const GradedLineDesign& kReloadingLine = upgrade_lines::kHawkReloading;
  static constexpr const SwitchLineDesign& kEquipLine = upgrade_lines::kHawkBattery;
  static constexpr const SwitchLineDesign& kDoubleLine = upgrade_lines::kHawkDoubleSystems;
  // These four are the GameActions members a refresh overwrites before setting updateParams, so
  // each must belong to this battery alone.
  static constexpr float GameActions::*kAimingField = &GameActions::antiHeliAimingTime;
  static constexpr float GameActions::*kReloadingField = &GameActions::antiHeliReloadingTime;
  static constexpr bool GameActions::*kEquipField = &GameActions::antiHeliTurretExist;
  static constexpr bool GameActions::*kDoubleField = &GameActions::antiHeliTwoTurrets;
};

using HAWKPage = BatteryPage<HAWKStoreItemControl, HAWKPageLines>;

// The shared flag starts true, is cleared by an affordable offer and is inverted at the end; one
// affordable line is therefore enough to return true.
bool HAWKStoreItemControl::UpdateAllItemParts() {
  return HAWKPage::UpdateAllItemParts(*this);
}
void HAWKStoreItemControl::UpgradeAiming() {
  HAWKPage::UpgradeAiming(*this);
}
void HAWKStoreItemControl::UpgradeReloading() {
  HAWKPage::UpgradeReloading(*this);
}
// Handled as a switch, not a graded step. Until the battery is bought, a refresh keeps the other
// three buttons unclickable.
void HAWKStoreItemControl::UpgradeEquip() {
  HAWKPage::UpgradeEquip(*this);
}
void HAWKStoreItemControl::UpgradeDoubleSystems() {
  HAWKPage::UpgradeDoubleSystems(*this);
}

}  // namespace cg
