// Physics.cpp -- the nearest hit over every terrain and collider of the active scene.
#include "platform/physics/Physics.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/render/Terrain.h"

namespace cg {

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit* hit, float maxDistance) {
  World* world = World::CurrentOrNull();
  Scene* scene = world ? world->activeScene() : nullptr;
  if (!scene || direction.normalized() == Vector3::zero()) return false;
  bool found = false;
  RaycastHit best;
  float limit = maxDistance;
  auto consider = [&](const RaycastHit& h) {
    if (!found || h.distance < best.distance) {
      best = h;
      found = true;
      limit = h.distance;
    }
  };
  for (Terrain* t : scene->FindObjectsOfType<Terrain>()) {
    RaycastHit h;
    if (t->enabled && t->Raycast(origin, direction, limit, &h)) consider(h);
  }
  for (Collider* c : scene->FindObjectsOfType<Collider>()) {
    RaycastHit h;
    if (c->enabled && c->Raycast(origin, direction, limit, &h)) consider(h);
  }
  if (found && hit) *hit = best;
  return found;
}

}  // namespace cg
