// Sky.cpp -- reflection of the sky settings and finding them.
#include "platform/render/Sky.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace cg {

// Lists the sky's fields for reflection and searches the active scene afresh on each call, so no
// pointer to a sky is kept here between calls.
CG_REFLECT(Sky, CG_FIELD(enabled), CG_FIELD(zenithColor), CG_FIELD(horizonColor),
           CG_FIELD(groundColor), CG_FIELD(cloudColor), CG_FIELD(cloudCover), CG_FIELD(cloudScale),
           CG_FIELD(starBrightness), CG_FIELD(rimColor), CG_FIELD(fog), CG_FIELD(fogColor),
           CG_FIELD(fogStartDistance), CG_FIELD(fogEndDistance))

Sky* Sky::main() {
  World* world = World::CurrentOrNull();
  Scene* scene = world ? world->activeScene() : nullptr;
  if (!scene) return nullptr;
  // Disabled skies are passed over: with several in the scene, the first enabled one in search
  // order wins.
  for (Sky* s : scene->FindObjectsOfType<Sky>())
    if (s->enabled) return s;
  return nullptr;
}

}  // namespace cg
