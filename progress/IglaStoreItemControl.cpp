// IglaStoreItemControl.cpp -- the Igla page, on the shoulder-missile page behaviour.
#include "progress/IglaStoreItemControl.h"

#include "progress/ShoulderMissilePage.h"

namespace cg {

// Routes the page's operations to the shoulder-missile template, which works on this object's
// labels, buttons and flags. What is specific to this missile, such as its record and own money
// label, comes from private members of the class, opened to the template by a friend declaration.
// Each operation is a single call with no state kept between calls here.
CG_REFLECT(IglaStoreItemControl, CG_FIELD(missileLauncherType), CG_FIELD(moneyScore_label),
           CG_FIELD(moneyScoreIglaPage_label), CG_FIELD(distantionSpecification_label),
           CG_FIELD(aimingSpecification_label), CG_FIELD(reloadingSpecification_label),
           CG_FIELD(distantionUpgradeBut), CG_FIELD(distantionUpgrade_label),
           CG_FIELD(aimingUpgradeBut), CG_FIELD(aimingUpgrade_label), CG_FIELD(reloadingUpgradeBut),
           CG_FIELD(reloadingUpgrade_label), CG_FIELD(equipMissileBut),
           CG_FIELD(equipMissile_label), CG_FIELD(buyDoubledeckerBut),
           CG_FIELD(buyDoubledecker_label), CG_FIELD(upgaradeExistFlag), CG_FIELD(gameActions),
           CG_FIELD(saveLoadData), CG_FIELD(arounding), CG_OP(UpdateAllItemParts),
           CG_OP(UpgradeDistantion), CG_OP(UpgradeAiming), CG_OP(UpgradeReloading), CG_OP(Equip),
           CG_OP(UpgradeDoubleMissiles))

using IglaPage = ShoulderMissilePage<IglaStoreItemControl>;

bool IglaStoreItemControl::UpdateAllItemParts() {
  return IglaPage::UpdateAllItemParts(*this);
}
// Shares UpgradeGraded with aiming and reloading; only the specification passed in tells the three
// apart.
void IglaStoreItemControl::UpgradeDistantion() {
  IglaPage::UpgradeGraded(*this, IglaPage::GetDistantionSpecifications());
}
void IglaStoreItemControl::UpgradeAiming() {
  IglaPage::UpgradeGraded(*this, IglaPage::GetAimingSpecifications());
}
void IglaStoreItemControl::UpgradeReloading() {
  IglaPage::UpgradeGraded(*this, IglaPage::GetReloadingSpecifications());
}
// Choosing the launcher has its own path, since it has no graded specification to pass.
void IglaStoreItemControl::Equip() {
  IglaPage::Equip(*this);
}
void IglaStoreItemControl::UpgradeDoubleMissiles() {
  IglaPage::UpgradeDoubleMissiles(*this);
}

}  // namespace cg
