// S300StoreItemControl.h -- the S-300 page of the store: the battery against aeroplanes,
// its aiming and reloading time and its second launcher.
#pragma once

#include "battle/GameActions.h"
#include "persistence/SaveLoadData.h"
#include "platform/core/Behaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progress/Arounding.h"

namespace cg {

template <class Page, class Traits>
struct BatteryPage;
struct S300PageLines;

class S300StoreItemControl : public Behaviour {
  CG_COMPONENT(S300StoreItemControl)
 public:
  Ref<Text> moneyScore_label;  // the store's general money label
  Ref<Text> moneyScoreInPage_label;
  Ref<Text> aimingSpecification_label;
  Ref<Text> reloadingSpecification_label;
  Ref<Button> aimingUpgradeBut;
  Ref<Text> aimingUpgrade_label;
  Ref<Button> reloadingUpgradeBut;
  Ref<Text> reloadingUpgrade_label;
  Ref<Button> equipItemBut;  // buys and switches the battery itself
  Ref<Text> equipItem_label;
  Ref<Button> buyDoubleSystemsBut;
  Ref<Text> buyDoubleSystems_label;
  bool upgaradeExistFlag = false;  // working flag of the affordability check
  Ref<GameActions> gameActions;    // found on the first refresh
  Ref<SaveLoadData> saveLoadData;  // found on the first refresh
  Arounding arounding;

  // Refreshes every line and both money labels and pushes the battery's parameters; true
  // when one of its offers is affordable.
  bool UpdateAllItemParts();
  void UpgradeAiming();
  void UpgradeReloading();
  void UpgradeEquip();
  void UpgradeDoubleSystems();

 private:
  friend struct BatteryPage<S300StoreItemControl, S300PageLines>;
  bool buttonsBound_ = false;
};

}  // namespace cg
