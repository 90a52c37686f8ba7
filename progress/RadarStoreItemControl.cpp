// RadarStoreItemControl.cpp -- the radar page: its lines on the battery page behaviour (up time
// on the aiming line, missile tracking on the second switch line).
#include "progress/RadarStoreItemControl.h"

#include "progress/BatteryPage.h"

namespace cg {

// Describes the radar page to the shared BatteryPage template and forwards the component's
// operations to it. RadarPageLines names at compile time the save record, its level fields, the
// line designs and the GameActions fields, while the page object itself goes along as *this. No
// selling or label logic is kept here, so a change of behaviour belongs in the template and a
// change of what the page sells belongs in RadarPageLines.
CG_REFLECT(RadarStoreItemControl, CG_FIELD(moneyScore_label), CG_FIELD(moneyScoreInPage_label),
           CG_FIELD(aimingSpecification_label), CG_FIELD(reloadingSpecification_label),
           CG_FIELD(aimingUpgradeBut), CG_FIELD(aimingUpgrade_label), CG_FIELD(reloadingUpgradeBut),
           CG_FIELD(reloadingUpgrade_label), CG_FIELD(equipItemBut), CG_FIELD(equipItem_label),
           CG_FIELD(buyDoubleSystemsBut), CG_FIELD(buyDoubleSystems_label),
           CG_FIELD(upgaradeExistFlag), CG_FIELD(gameActions), CG_FIELD(saveLoadData),
           CG_FIELD(arounding), CG_OP(UpdateAllItemParts), CG_OP(UpgradeAiming),
           CG_OP(UpgradeReloading), CG_OP(UpgradeEquip), CG_OP(UpgradeDoubleSystems))

struct RadarPageLines {
  using Record = RadarUpgrades;
  static constexpr const char* kReportPage = "radar";
  // Gives the pointer inside the loaded shop by reference, so a change made through it lands in
  // the data that gets saved.
  static std::shared_ptr<Record>& RecordOf(ShopAndMoney& shop) { return shop.radarUpgrades; }
  static constexpr std::int32_t Record::*kEquip = &Record::Equiped;
  // The aiming slot carries up time on this page. kAiming, kAimingLine and kAimingField must all
  // name that same quantity, or the page would sell one thing and change another.
  static constexpr std::int32_t Record::*kAiming = &Record::UpTimeUpgradeLVL;
  static constexpr std::int32_t Record::*kReloading = &Record::ReloadingUpgradeLVL;
  static constexpr std::int32_t Record::*kDouble = &Record::MissileTrackSystemUpgrade;
  static constexpr const GradedLineDesign& kAimingLine = upgrade_lines::kRadarUpTime;
  static constexpr const GradedLineDesign& kReloadingLine = upgrade_lines::kRadarReloading;
  static constexpr const SwitchLineDesign& kEquipLine = upgrade_lines::kRadar;
  static constexpr const SwitchLineDesign& kDoubleLine = upgrade_lines::kRadarMissileTracking;
  static constexpr float GameActions::*kAimingField = &GameActions::radarUpTime;
  static constexpr float GameActions::*kReloadingField = &GameActions::radarReloadingTime;
  static constexpr bool GameActions::*kEquipField = &GameActions::radarExist;
  // The flag for missile tracking; it pairs with kDouble and kDoubleLine above.
  static constexpr bool GameActions::*kDoubleField = &GameActions::canTrackMissiles;
};

using RadarPage = BatteryPage<RadarStoreItemControl, RadarPageLines>;

bool RadarStoreItemControl::UpdateAllItemParts() {
  return RadarPage::UpdateAllItemParts(*this);
}
void RadarStoreItemControl::UpgradeAiming() {
  RadarPage::UpgradeAiming(*this);
}
void RadarStoreItemControl::UpgradeReloading() {
  RadarPage::UpgradeReloading(*this);
}
void RadarStoreItemControl::UpgradeEquip() {
  RadarPage::UpgradeEquip(*this);
}
void RadarStoreItemControl::UpgradeDoubleSystems() {
  RadarPage::UpgradeDoubleSystems(*this);
}

}  // namespace cg
