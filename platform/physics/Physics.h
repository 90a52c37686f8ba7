// Physics.h -- ray casts against the active scene's colliders and the surfaces added beside them.
#pragma once

#include <limits>

#include "platform/physics/Ray.h"
#include "platform/physics/RaycastHit.h"

namespace cg {

class Scene;

// One cast in progress: the surfaces offer their hits in turn and the nearest is kept.
struct RaycastQuery {
  Vector3 origin = Vector3::zero();
  Vector3 direction = Vector3::forward();  // need not be unit length
  // The farthest a new hit may lie: the cast's reach, then the nearest hit so far.
  float limit = std::numeric_limits<float>::infinity();
  bool found = false;
  RaycastHit best;

  // Kept when it is the first hit or strictly nearer, so an equal hit offered later loses.
  void Offer(const RaycastHit& hit) {
    if (found && !(hit.distance < best.distance)) return;
    best = hit;
    found = true;
    limit = hit.distance;
  }
};

class Physics {
 public:
  // Nearest hit along the ray within maxDistance; hit may be nullptr.
  static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit* hit,
                      float maxDistance = std::numeric_limits<float>::infinity());
  static bool Raycast(const Ray& ray, RaycastHit* hit,
                      float maxDistance = std::numeric_limits<float>::infinity()) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance);
  }

  // A kind of surface that casts hit besides the colliders, from a module above this one (the
  // renderer's heightmap terrain). Its cast offers every hit of its enabled, active surfaces in
  // hierarchy order. Kinds are cast in the order they were added, all before the colliders.
  using SurfaceCast = void (*)(const Scene& scene, RaycastQuery& query);
  static void AddSurfaceKind(SurfaceCast cast);
};

}  // namespace cg
