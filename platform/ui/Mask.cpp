// Mask.cpp -- reflection of the mask's fields.
#include "platform/ui/Mask.h"

namespace cg {

CG_REFLECT(Mask, CG_FIELD(showMaskGraphic))

}  // namespace cg
