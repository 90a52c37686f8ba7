// RocketReloadingIndicatorsControl.h -- the shoulder launcher's pair of missile symbols.
#pragma once

#include "battle/WeaponPorts.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace cg {

class RocketLoadingIndicatorControl;

class RocketReloadingIndicatorsControl : public Behaviour, public MissileReloadIndicator {
  CG_COMPONENT(RocketReloadingIndicatorsControl)
 public:
  Ref<GameObject> RocketLoadingIndicatorDownGO;
  Ref<RocketLoadingIndicatorControl> rocketLoadingIndicatorDownControl;
  Ref<GameObject> RocketLoadingIndicatorUpGO;  // shown only with double missiles
  Ref<RocketLoadingIndicatorControl> rocketLoadingIndicatorUpControl;

  void UpdateLoadingIndicators(bool on, bool doubleMissiles, float percentage) override;
};

}  // namespace cg
