// RawImage.cpp -- reflection of the raw image's fields.
#include "platform/ui/RawImage.h"

namespace cg {

CG_REFLECT(RawImage, CG_FIELD(color), CG_FIELD(raycastTarget), CG_FIELD(texture),
           CG_FIELD(uvPosition), CG_FIELD(uvSize))

}  // namespace cg
