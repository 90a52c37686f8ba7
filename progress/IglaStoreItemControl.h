// IglaStoreItemControl.h -- the Igla page of the store: range, aiming and reloading time of the
// Igla, the double launcher, and the choice to carry it into battle.
#pragma once

#include <memory>

#include "battle/GameActions.h"
#include "names/SceneNames.h"
#include "persistence/IglaUpgrades.h"
#include "persistence/SaveLoadData.h"
#include "persistence/ShopAndMoney.h"
#include "platform/core/Behaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progress/Arounding.h"

namespace cg {

template <class Page>
struct ShoulderMissilePage;

class IglaStoreItemControl : public Behaviour {
  CG_COMPONENT(IglaStoreItemControl)
 public:
  int missileLauncherType = 1;  // compared with ShopAndMoney.MissileLauncherType
  Ref<Text> moneyScore_label;   // the store's general money label
  Ref<Text> moneyScoreIglaPage_label;
  Ref<Text> distantionSpecification_label;
  Ref<Text> aimingSpecification_label;
  Ref<Text> reloadingSpecification_label;
  Ref<Button> distantionUpgradeBut;
  Ref<Text> distantionUpgrade_label;
  Ref<Button> aimingUpgradeBut;
  Ref<Text> aimingUpgrade_label;
  Ref<Button> reloadingUpgradeBut;
  Ref<Text> reloadingUpgrade_label;
  Ref<Button> equipMissileBut;
  Ref<Text> equipMissile_label;
  Ref<Button> buyDoubledeckerBut;
  Ref<Text> buyDoubledecker_label;
  bool upgaradeExistFlag = false;  // working flag of the affordability check
  Ref<GameActions> gameActions;    // found on the first refresh
  Ref<SaveLoadData> saveLoadData;  // found on the first refresh
  Arounding arounding;

  // Refreshes every line and both money labels, pushes the parameters when the Igla is
  // carried; true when one of its offers is affordable.
  bool UpdateAllItemParts();
  void UpgradeDistantion();
  void UpgradeAiming();
  void UpgradeReloading();
  void Equip();
  void UpgradeDoubleMissiles();

 private:
  friend struct ShoulderMissilePage<IglaStoreItemControl>;
  using Record = IglaUpgrades;
  static constexpr const char* kMissileName = names::kIgla;  // the missile template fired
  static constexpr const char* kReportPage = "Igla";
  static std::shared_ptr<Record>& RecordOf(ShopAndMoney& shop) { return shop.iglaUpgrades; }
  Ref<Text>& OwnMoneyLabel() { return moneyScoreIglaPage_label; }
  bool buttonsBound_ = false;
};

}  // namespace cg
