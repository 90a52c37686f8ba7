// AntiAirIndicatorsControl.h -- three-state readiness of a battery or the radar.
#pragma once

#include "battle/WeaponPorts.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace cg {

class ImageLoadingIndicator;

class AntiAirIndicatorsControl : public Behaviour, public SystemIndicator {
  CG_COMPONENT(AntiAirIndicatorsControl)
 public:
  Ref<GameObject> normalState;
  Ref<GameObject> aimingState;
  Ref<GameObject> reloadingState;
  Ref<ImageLoadingIndicator> imageLoadingIndicator;  // on reloadingState, found on first use

  // `state`: whether the weapon is owned.
  void SetNormalState(bool state) override;
  void SetAimingState(bool state) override;
  void SetReloadingState(bool state, float percentage) override;

 private:
  void Show(const Ref<GameObject>& own, bool state);
};

}  // namespace cg
