// RenderTypes.cpp -- the one list of this folder's component classes.
#include "platform/render/RenderTypes.h"

#include "platform/core/Reflection.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Sky.h"
#include "platform/render/Terrain.h"

namespace cg {

void RegisterRenderTypes() {
  TypeRegistry::AddAll<Camera, Light, LineRenderer, MeshRenderer, ParticleSystem, Sky, Terrain>();
}

}  // namespace cg
