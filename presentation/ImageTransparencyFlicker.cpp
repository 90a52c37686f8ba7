// ImageTransparencyFlicker.cpp -- alpha between minIntencity and 1 while flickering, 0 otherwise.
#include "presentation/ImageTransparencyFlicker.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace cg {

// Pulses the image's alpha while NewItemExists is set and blanks it once when the flag drops.
// flickeringActive remembers the pulse, so later idle frames leave the image alone.
CG_REFLECT(ImageTransparencyFlicker, CG_FIELD(NewItemExists), CG_FIELD(flickerFrequency),
           CG_FIELD(minIntencity), CG_FIELD(flickeringActive), CG_FIELD(rawImage),
           CG_FIELD(flickerInterval), CG_FIELD(currentAlpha))

void ImageTransparencyFlicker::Update() {
  if (!initialised_) {
    initialised_ = true;
    rawImage = GetComponent<RawImage>();
    flickerInterval = flickerFrequency != 0.0f ? 1.0f / flickerFrequency : 0.0f;
    if (rawImage) rawImage->SetAlpha(0.0f);
  }
  if (NewItemExists) {
    flickeringActive = true;
    // This is the part taken away from full alpha: with minIntencity 0.4 it runs from 0 to 0.6, so
    // the image goes from 1 down to 0.4.
    currentAlpha = Mathf::PingPong(Time::time() * flickerFrequency, 1.0f - minIntencity);
    if (rawImage) rawImage->SetAlpha(1.0f - currentAlpha);
  } else if (flickeringActive) {
    if (rawImage) rawImage->SetAlpha(0.0f);
    flickeringActive = false;
  }
}

}  // namespace cg
