// Image.h -- a coloured rectangle or a named sprite, optionally filled part way.
#pragma once

#include <string>

#include "platform/ui/Graphic.h"

namespace cg {

class Image : public Graphic {
  CG_COMPONENT(Image)
 public:
  enum class ImageType { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical };

  // Texture name the renderer knows; empty draws a plain colour rectangle (a panel).
  std::string sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;       // 0 left/bottom, 1 right/top
  float fillAmount = 1.0f;  // used when type is Filled; clamped to [0, 1]
};

}  // namespace cg
