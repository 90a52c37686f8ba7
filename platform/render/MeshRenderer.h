// MeshRenderer.h -- draws a mesh at its object's transform, lit and fogged.
#pragma once

#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/render/Mesh.h"

namespace cg {

class MeshRenderer : public Behaviour {
  CG_COMPONENT(MeshRenderer)
 public:
  std::shared_ptr<const Mesh> mesh;  // shared between copies of a template
  Color color = Color::white();      // multiplied with the mesh's vertex colours; alpha < 1 blends
  bool emissive = false;             // drawn unlit at full colour (engine flames, lamps)
  bool castShadows = true;
  bool receiveShadows = true;
};

}  // namespace cg
