// RawImage.h -- a texture drawn through a UV window of it.
#pragma once

#include <string>

#include "platform/ui/Graphic.h"

namespace cg {

class RawImage : public Graphic {
  CG_COMPONENT(RawImage)
 public:
  std::string texture;  // empty draws a plain colour rectangle
  // Part of the texture shown, 0..1, origin bottom-left of the image.
  Vector2 uvPosition{0.0f, 0.0f};
  Vector2 uvSize{1.0f, 1.0f};
};

}  // namespace cg
