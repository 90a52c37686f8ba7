// Mask.h -- clips everything below its object to its rect, for drawing and for clicks.
#pragma once

#include "platform/core/Behaviour.h"

namespace cg {

class Mask final : public Behaviour {
  CG_COMPONENT(Mask)
 public:
  // Whether the mask object's own graphic is drawn (it clips either way).
  bool showMaskGraphic = true;
};

}  // namespace cg
