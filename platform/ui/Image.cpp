// Image.cpp -- reflection of the image's fields.
#include "platform/ui/Image.h"

namespace cg {

CG_REFLECT(Image, CG_FIELD(color), CG_FIELD(raycastTarget), CG_FIELD(sprite), CG_FIELD(type),
           CG_FIELD(fillMethod), CG_FIELD(fillOrigin), CG_FIELD(fillAmount))

}  // namespace cg
