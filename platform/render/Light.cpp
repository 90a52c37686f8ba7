// Light.cpp -- the sun's direction and finding it.
#include "platform/render/Light.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace cg {

// Gives the light's travel direction from its object's transform and finds the scene's main light
// by a fresh search on each call.
CG_REFLECT(Light, CG_FIELD(enabled), CG_FIELD(type), CG_FIELD(color), CG_FIELD(intensity),
           CG_FIELD(shadows), CG_FIELD(shadowStrength), CG_FIELD(ambientColor))

Vector3 Light::direction() const {
  // An unattached light has no transform to ask, so a fixed, downward slanting unit direction
  // stands in.
  return attached() ? transform().forward() : Vector3(0.3f, -0.8f, 0.5f).normalized();
}

Light* Light::main() {
  World* world = World::CurrentOrNull();
  Scene* scene = world ? world->activeScene() : nullptr;
  if (!scene) return nullptr;
  for (Light* l : scene->FindObjectsOfType<Light>())
    if (l->enabled) return l;
  return nullptr;
}

}  // namespace cg
