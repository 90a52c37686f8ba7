// ImageLoadingIndicator.cpp -- the picture slides left under a fixed window as progress grows.
#include "weapons/ImageLoadingIndicator.h"

#include "platform/ui/RectTransform.h"

namespace cg {

// Slides the picture according to progress, measured from the layout found on the first call.
// Progress is clamped to 0..1, and without a picture nothing moves.
void ImageLoadingIndicator::LoadingIndicatorControl(float percentage) {
  RectTransform* picture = loadingImage ? loadingImage->rectTransform() : nullptr;
  // Measured once, because the code below moves the picture; measuring again would add each shift
  // to the last.
  if (!scriptInited) {
    if (picture) {
      loadingImagePosition = picture->anchoredPosition;
      loadingImageWidth = picture->width();
    }
    if (RectTransform* mask = loadingImageMask ? loadingImageMask->rectTransform() : nullptr) {
      loadingImageMaskMaskPosition = mask->anchoredPosition;
      loadingImageMaskWidth = mask->width();
    }
    scriptInited = true;
  }
  float p = Mathf::Clamp01(percentage);
  // With both start positions at 0 and a mask 200 wide, progress 0 puts the picture at x 200, 0.25
  // at 150 and 1 at 0.
  if (picture)
    picture->anchoredPosition =
        Vector2(loadingImagePosition.x -
                    (loadingImageMaskMaskPosition.x - (1.0f - p) * loadingImageMaskWidth),
                loadingImagePosition.y);
}

CG_REFLECT(ImageLoadingIndicator, CG_FIELD(loadingImage), CG_FIELD(loadingImagePosition),
           CG_FIELD(loadingImageWidth), CG_FIELD(loadingImageMask),
           CG_FIELD(loadingImageMaskMaskPosition), CG_FIELD(loadingImageMaskWidth),
           CG_FIELD(scriptInited), CG_OP(LoadingIndicatorControl))

}  // namespace cg
