// ImageTransparencyFlicker.h -- pulses an image while a new store item can be bought.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/ui/RawImage.h"

namespace cg {

class ImageTransparencyFlicker : public Behaviour {
  CG_COMPONENT(ImageTransparencyFlicker)
 public:
  bool NewItemExists = false;  // written by the store navigation
  float flickerFrequency = 1.0f;
  float minIntencity = 0.4f;
  bool flickeringActive = false;
  Ref<RawImage> rawImage;        // on its own object, taken at first use
  float flickerInterval = 0.0f;  // 1 / flickerFrequency, set at first use
  float currentAlpha = 1.0f;

  void Update() override;

 private:
  bool initialised_ = false;
};

}  // namespace cg
