// RocketLoadingIndicatorControl.cpp -- window and picture move by the same amount, opposite ways.
#include "weapons/RocketLoadingIndicatorControl.h"

#include "names/SceneNames.h"
#include "platform/ui/RectTransform.h"

namespace cg {

// Shows loading progress by sliding a mask over a picture, and swaps the loading indicator with
// the ready one. Initialise records the resting positions and widths once and begins in the ready
// state. Each UpdateLoadingIndicator call then sets visibility first and works out both positions
// afresh from the recorded ones, so errors do not add up from call to call.
void RocketLoadingIndicatorControl::Initialise() {
  // Once the indicator is found the resting positions must not be read again: by then the images
  // have been moved, and a shifted position would become the new rest.
  if (RocketLoadingIndicatorGO) return;
  if (Image* picture = rocketImage.get()) {
    if (RectTransform* rect = picture->rectTransform()) {
      rocketImagePosition = rect->anchoredPosition;
      rocketImageWidth = rect->width();
    }
  }
  if (Image* mask = rocketImageMask.get()) {
    if (RectTransform* rect = mask->rectTransform()) {
      rocketImageMaskPosition = rect->anchoredPosition;
      rocketImageMaskWidth = rect->width();
    }
  }
  RocketLoadingIndicatorGO = gameObject().FindChild(names::kRocketLoadingIndicator);
  RocketLoadingIndicatorBackgroundGO =
      RocketLoadingIndicatorGO ? RocketLoadingIndicatorGO->FindChild(names::kBackground) : nullptr;
  RocketIndicatorGO = gameObject().FindChild(names::kRocketIndicator);
  if (RocketLoadingIndicatorGO) RocketLoadingIndicatorGO->SetActive(false);
  if (RocketIndicatorGO) RocketIndicatorGO->SetActive(true);
}

void RocketLoadingIndicatorControl::UpdateLoadingIndicator(bool on, bool background,
                                                           float percentage) {
  Initialise();
  if (GameObject* bg = RocketLoadingIndicatorBackgroundGO.get();
      bg && bg->activeSelf() != background)
    bg->SetActive(background);
  GameObject* loading = RocketLoadingIndicatorGO.get();
  GameObject* ready = RocketIndicatorGO.get();
  // Read before any switching, so the ready indicator is touched only when the loading one really
  // changes state.
  bool shown = loading && loading->activeSelf();
  if (on) {
    if (loading && !shown) {
      loading->SetActive(true);
      if (ready) ready->SetActive(false);
    }
  } else if (shown) {
    loading->SetActive(false);
    if (ready) ready->SetActive(true);
    // Switching off leaves the images where they are; the next call that gets past this point
    // places them anew.
    return;
  }
  // Clamping keeps the mask between one full width left of its rest and the rest itself.
  float p = Mathf::Clamp01(percentage);
  // With the mask resting at 0, a width of 200 and a percentage of 0.25, x is 0 - 200 * 0.75 =
  // -150. A picture resting at 0 then goes to 150, so the two shifts cancel out for a picture
  // placed relative to the mask. At 1 the mask is back at its rest.
  float x = rocketImageMaskPosition.x - rocketImageMaskWidth * (1.0f - p);
  if (Image* mask = rocketImageMask.get())
    if (RectTransform* rect = mask->rectTransform())
      rect->anchoredPosition = Vector2(x, rocketImageMaskPosition.y);
  if (Image* picture = rocketImage.get())
    if (RectTransform* rect = picture->rectTransform())
      rect->anchoredPosition = Vector2(rocketImagePosition.x - x, rocketImagePosition.y);
}

CG_REFLECT(RocketLoadingIndicatorControl, CG_FIELD(rocketImage), CG_FIELD(rocketImageMask),
           CG_FIELD(rocketImagePosition), CG_FIELD(rocketImageMaskPosition),
           CG_FIELD(rocketImageWidth), CG_FIELD(rocketImageMaskWidth),
           CG_FIELD(RocketLoadingIndicatorGO), CG_FIELD(RocketLoadingIndicatorBackgroundGO),
           CG_FIELD(RocketIndicatorGO), CG_OP(UpdateLoadingIndicator))

}  // namespace cg
