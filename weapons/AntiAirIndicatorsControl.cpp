// AntiAirIndicatorsControl.cpp -- one state object shown at a time, the others hidden.
#include "weapons/AntiAirIndicatorsControl.h"

#include "weapons/ImageLoadingIndicator.h"

namespace cg {
namespace {
// Switches between three state objects so that at most one is shown. Each setter passes its own
// object to Show, which hides the other two; with `state` false all three are hidden. SetActive is
// called only on a real change.
void SetShown(GameObject* object, bool shown) {
  if (object && object->activeSelf() != shown) object->SetActive(shown);
}
}  // namespace

void AntiAirIndicatorsControl::Show(const Ref<GameObject>& own, bool state) {
  // The match is by address, so `own` must be one of the three members itself; a copy would match
  // none.
  for (const Ref<GameObject>* s : {&normalState, &aimingState, &reloadingState})
    SetShown(s->get(), s == &own ? state : false);
}

void AntiAirIndicatorsControl::SetNormalState(bool state) {
  Show(normalState, state);
}
void AntiAirIndicatorsControl::SetAimingState(bool state) {
  Show(aimingState, state);
}

void AntiAirIndicatorsControl::SetReloadingState(bool state, float percentage) {
  Show(reloadingState, state);
  // A weapon that is not owned leaves the bar's percentage untouched.
  if (!state) return;
  if (!imageLoadingIndicator && reloadingState)
    imageLoadingIndicator = reloadingState->GetComponent<ImageLoadingIndicator>();
  if (ImageLoadingIndicator* bar = imageLoadingIndicator.get())
    bar->LoadingIndicatorControl(percentage);
}

CG_REFLECT(AntiAirIndicatorsControl, CG_FIELD(normalState), CG_FIELD(aimingState),
           CG_FIELD(reloadingState), CG_FIELD(imageLoadingIndicator), CG_OP(SetNormalState),
           CG_OP(SetAimingState), CG_OP(SetReloadingState))

}  // namespace cg
