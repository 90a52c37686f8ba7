// RocketReloadingIndicatorsControl.cpp -- lower symbol always, upper one with double missiles.
#include "weapons/RocketReloadingIndicatorsControl.h"

#include "weapons/RocketLoadingIndicatorControl.h"

namespace cg {

// Passes one reload state on to the launcher's missile symbols. Each symbol's control is looked up
// on its object while the reference is still unset, then kept for later calls. The lower symbol is
// updated on each call, while the upper one is shown and updated only for double missiles.
void RocketReloadingIndicatorsControl::UpdateLoadingIndicators(bool on, bool doubleMissiles,
                                                               float percentage) {
  if (!rocketLoadingIndicatorDownControl && RocketLoadingIndicatorDownGO)
    rocketLoadingIndicatorDownControl =
        RocketLoadingIndicatorDownGO->GetComponent<RocketLoadingIndicatorControl>();
  if (!rocketLoadingIndicatorUpControl && RocketLoadingIndicatorUpGO)
    rocketLoadingIndicatorUpControl =
        RocketLoadingIndicatorUpGO->GetComponent<RocketLoadingIndicatorControl>();
  // The background is asked of one symbol only: the lower for a single missile, the upper for a
  // pair.
  if (auto* down = rocketLoadingIndicatorDownControl.get())
    down->UpdateLoadingIndicator(on, !doubleMissiles, percentage);
  // With a single missile the upper symbol is hidden here and gets no further update.
  if (GameObject* up = RocketLoadingIndicatorUpGO.get()) up->SetActive(doubleMissiles);
  if (doubleMissiles)
    if (auto* up = rocketLoadingIndicatorUpControl.get())
      up->UpdateLoadingIndicator(on, true, percentage);
}

CG_REFLECT(RocketReloadingIndicatorsControl, CG_FIELD(RocketLoadingIndicatorDownGO),
           CG_FIELD(rocketLoadingIndicatorDownControl), CG_FIELD(RocketLoadingIndicatorUpGO),
           CG_FIELD(rocketLoadingIndicatorUpControl), CG_OP(UpdateLoadingIndicators))

}  // namespace cg
