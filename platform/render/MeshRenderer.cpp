// MeshRenderer.cpp -- reflection of the mesh renderer's fields.
#include "platform/render/MeshRenderer.h"

namespace cg {

CG_REFLECT(MeshRenderer, CG_FIELD(enabled), CG_FIELD(mesh), CG_FIELD(color), CG_FIELD(emissive),
           CG_FIELD(castShadows), CG_FIELD(receiveShadows))

}  // namespace cg
