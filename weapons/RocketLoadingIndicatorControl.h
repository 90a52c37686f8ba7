// RocketLoadingIndicatorControl.h -- one missile symbol: ready, or a reload bar sliding into view.
// Also the plain progress bar of the loading screen.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

namespace cg {

class RocketLoadingIndicatorControl : public Behaviour {
  CG_COMPONENT(RocketLoadingIndicatorControl)
 public:
  Ref<Image> rocketImage;      // the bar's picture
  Ref<Image> rocketImageMask;  // the window it shows through
  Vector2 rocketImagePosition;
  Vector2 rocketImageMaskPosition;
  float rocketImageWidth = 0.0f;
  float rocketImageMaskWidth = 0.0f;
  Ref<GameObject> RocketLoadingIndicatorGO;
  Ref<GameObject> RocketLoadingIndicatorBackgroundGO;
  Ref<GameObject> RocketIndicatorGO;

  void UpdateLoadingIndicator(bool on, bool background, float percentage);

 private:
  void Initialise();
};

}  // namespace cg
