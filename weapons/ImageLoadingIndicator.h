// ImageLoadingIndicator.h -- the sliding bar inside a battery's reloading state.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/ui/Image.h"

namespace cg {

class ImageLoadingIndicator : public Behaviour {
  CG_COMPONENT(ImageLoadingIndicator)
 public:
  Ref<Image> loadingImage;
  Vector2 loadingImagePosition;
  float loadingImageWidth = 0.0f;
  Ref<Image> loadingImageMask;
  Vector2 loadingImageMaskMaskPosition;
  float loadingImageMaskWidth = 0.0f;
  bool scriptInited = false;

  void LoadingIndicatorControl(float percentage);
};

}  // namespace cg
