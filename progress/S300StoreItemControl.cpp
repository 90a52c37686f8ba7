// S300StoreItemControl.cpp -- the S-300 page: its lines on the battery page behaviour.
#include "progress/S300StoreItemControl.h"

#include "progress/BatteryPage.h"

namespace cg {

// Binds the S-300 page to the same BatteryPage template that serves the radar page. S300PageLines
// is a compile-time table: for each line it gives the level field in the save record, the design
// to sell by and the GameActions field to set. The member functions only pass the page on to the
// template, which reads the table through its static members.
CG_REFLECT(S300StoreItemControl, CG_FIELD(moneyScore_label), CG_FIELD(moneyScoreInPage_label),
           CG_FIELD(aimingSpecification_label), CG_FIELD(reloadingSpecification_label),
           CG_FIELD(aimingUpgradeBut), CG_FIELD(aimingUpgrade_label), CG_FIELD(reloadingUpgradeBut),
           CG_FIELD(reloadingUpgrade_label), CG_FIELD(equipItemBut), CG_FIELD(equipItem_label),
           CG_FIELD(buyDoubleSystemsBut), CG_FIELD(buyDoubleSystems_label),
           CG_FIELD(upgaradeExistFlag), CG_FIELD(gameActions), CG_FIELD(saveLoadData),
           CG_FIELD(arounding), CG_OP(UpdateAllItemParts), CG_OP(UpgradeAiming),
           CG_OP(UpgradeReloading), CG_OP(UpgradeEquip), CG_OP(UpgradeDoubleSystems))

struct S300PageLines {
  using Record = S300Upgrades;
  static constexpr const char* kReportPage = "S300";
  static std::shared_ptr<Record>& RecordOf(ShopAndMoney& shop) { return shop.s300Upgrades; }
  // A pointer to member names a field without an object; it is joined to a concrete record only
  // when used, which lets one template serve records of different types.
  static constexpr std::int32_t Record::*kEquip = &Record::Equiped;
  static constexpr std::int32_t Record::*kAiming = &Record::AimingUpgradeLVL;
  static constexpr std::int32_t Record::*kReloading = &Record::ReloadingUpgradeLVL;
  static constexpr std::int32_t Record::*kDouble = &Record::DoubleSystemUpgrade;
  static constexpr const GradedLineDesign& kAimingLine = upgrade_lines::kS300Aiming;
  static constexpr const GradedLineDesign& kReloadingLine = upgrade_lines::kS300Reloading;
  static constexpr const SwitchLineDesign& kEquipLine = upgrade_lines::kS300Battery;
  static constexpr const SwitchLineDesign& kDoubleLine = upgrade_lines::kS300DoubleSystems;
  // Each GameActions field here must match the design and the level field of the same slot above,
  // since the compiler checks only the types: swapping the two float fields would still build.
  static constexpr float GameActions::*kAimingField = &GameActions::antiPlaneAimingTime;
  static constexpr float GameActions::*kReloadingField = &GameActions::antiPlaneReloadingTime;
  static constexpr bool GameActions::*kEquipField = &GameActions::antiPlaneTurretExist;
  static constexpr bool GameActions::*kDoubleField = &GameActions::antiPlaneTwoTurrets;
};

using S300Page = BatteryPage<S300StoreItemControl, S300PageLines>;

// The header befriends exactly this pairing of page and table, which opens the private
// buttonsBound_ to the template. Another table type would need its own friend line.
bool S300StoreItemControl::UpdateAllItemParts() {
  return S300Page::UpdateAllItemParts(*this);
}
void S300StoreItemControl::UpgradeAiming() {
  S300Page::UpgradeAiming(*this);
}
void S300StoreItemControl::UpgradeReloading() {
  S300Page::UpgradeReloading(*this);
}
void S300StoreItemControl::UpgradeEquip() {
  S300Page::UpgradeEquip(*this);
}
void S300StoreItemControl::UpgradeDoubleSystems() {
  S300Page::UpgradeDoubleSystems(*this);
}

}  // namespace cg
