// RadarStoreItemControl.h -- the radar page of the store: the radar, its up time (on the
// aiming fields) and reloading time, and missile tracking (on the double-systems fields).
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
struct RadarPageLines;

class RadarStoreItemControl : public Behaviour {
  CG_COMPONENT(RadarStoreItemControl)
 public:
  Ref<Text> moneyScore_label;  // the store's general money label
  Ref<Text> moneyScoreInPage_label;
  Ref<Text> aimingSpecification_label;
  Ref<Text> reloadingSpecification_label;
  Ref<Button> aimingUpgradeBut;
  Ref<Text> aimingUpgrade_label;
  Ref<Button> reloadingUpgradeBut;
  Ref<Text> reloadingUpgrade_label;
  Ref<Button> equipItemBut;  // buys and switches the radar itself
  Ref<Text> equipItem_label;
  Ref<Button> buyDoubleSystemsBut;
  Ref<Text> buyDoubleSystems_label;
  bool upgaradeExistFlag = false;  // working flag of the affordability check
  Ref<GameActions> gameActions;    // found on the first refresh
  Ref<SaveLoadData> saveLoadData;  // found on the first refresh
  Arounding arounding;

  // Refreshes every line and both money labels and pushes the radar's parameters; true
  // when one of its offers is affordable.
  bool UpdateAllItemParts();
  void UpgradeAiming();
  void UpgradeReloading();
  void UpgradeEquip();
  void UpgradeDoubleSystems();

 private:
  friend struct BatteryPage<RadarStoreItemControl, RadarPageLines>;
  bool buttonsBound_ = false;
};

}  // namespace cg
