// Physics.cpp -- the nearest hit over every added surface kind and collider of the active scene.
#include "platform/physics/Physics.h"

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"

namespace cg {

namespace {

// Keeps the registered surface casts in a function-local static, created on first use, so
// registration works even during static initialisation. A ray cast offers its query to these casts
// first, then to the enabled colliders of the active scene, and returns the best hit collected.
std::vector<Physics::SurfaceCast>& SurfaceKinds() {
  static std::vector<Physics::SurfaceCast> kinds;
  return kinds;
}

}  // namespace

void Physics::AddSurfaceKind(SurfaceCast cast) {
  auto& kinds = SurfaceKinds();
  // Null and repeated casts are ignored, so registering twice does not test a surface twice.
  if (cast && std::find(kinds.begin(), kinds.end(), cast) == kinds.end()) kinds.push_back(cast);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit* hit, float maxDistance) {
  World* world = World::CurrentOrNull();
  Scene* scene = world ? world->activeScene() : nullptr;
  if (!scene || direction.normalized() == Vector3::zero()) return false;
  RaycastQuery query;
  query.origin = origin;
  query.direction = direction;
  query.limit = maxDistance;
  for (SurfaceCast cast : SurfaceKinds())
    cast(*scene, query);
  for (Collider* c : scene->FindObjectsOfType<Collider>()) {
    RaycastHit h;
    // The enabled flag is checked here because Collider::Raycast does not look at it.
    if (c->enabled && c->Raycast(origin, direction, query.limit, &h)) query.Offer(h);
  }
  // On a miss the caller's hit is left untouched.
  if (query.found && hit) *hit = query.best;
  return query.found;
}

}  // namespace cg
