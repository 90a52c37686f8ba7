// FIM92StingerStoreItemControl.cpp -- the Stinger page, on the shoulder-missile page behaviour.
#include "progress/FIM92StingerStoreItemControl.h"

#include "progress/ShoulderMissilePage.h"

namespace cg {

// Forwards the page's operations to static functions of a template instantiated for this class,
// passing this object along. The three graded upgrades share one function and differ only in the
// specification handed to it, while equipping and the double launcher have functions of their own.
// No prices, levels or save access are handled at this level.
CG_REFLECT(FIM92StingerStoreItemControl, CG_FIELD(missileLauncherType), CG_FIELD(moneyScore_label),
           CG_FIELD(moneyScoreStingerPage_label), CG_FIELD(distantionSpecification_label),
           CG_FIELD(aimingSpecification_label), CG_FIELD(reloadingSpecification_label),
           CG_FIELD(distantionUpgradeBut), CG_FIELD(distantionUpgrade_label),
           CG_FIELD(aimingUpgradeBut), CG_FIELD(aimingUpgrade_label), CG_FIELD(reloadingUpgradeBut),
           CG_FIELD(reloadingUpgrade_label), CG_FIELD(equipMissileBut),
           CG_FIELD(equipMissile_label), CG_FIELD(buyDoubledeckerBut),
           CG_FIELD(buyDoubledecker_label), CG_FIELD(upgaradeExistFlag), CG_FIELD(gameActions),
           CG_FIELD(saveLoadData), CG_FIELD(arounding), CG_OP(UpdateAllItemParts),
           CG_OP(UpgradeDistantion), CG_OP(UpgradeAiming), CG_OP(UpgradeReloading), CG_OP(Equip),
           CG_OP(UpgradeDoubleMissiles))

using StingerPage = ShoulderMissilePage<FIM92StingerStoreItemControl>;

// The result is the shared refresh's own return value, passed on unchanged.
bool FIM92StingerStoreItemControl::UpdateAllItemParts() {
  return StingerPage::UpdateAllItemParts(*this);
}
// The specification argument alone selects the line to upgrade, so it must match the button's
// purpose; a wrong one would still compile.
void FIM92StingerStoreItemControl::UpgradeDistantion() {
  StingerPage::UpgradeGraded(*this, StingerPage::GetDistantionSpecifications());
}
void FIM92StingerStoreItemControl::UpgradeAiming() {
  StingerPage::UpgradeGraded(*this, StingerPage::GetAimingSpecifications());
}
void FIM92StingerStoreItemControl::UpgradeReloading() {
  StingerPage::UpgradeGraded(*this, StingerPage::GetReloadingSpecifications());
}
void FIM92StingerStoreItemControl::Equip() {
  StingerPage::Equip(*this);
}
// Takes no specification, unlike the graded upgrades.
void FIM92StingerStoreItemControl::UpgradeDoubleMissiles() {
  StingerPage::UpgradeDoubleMissiles(*this);
}

}  // namespace cg
