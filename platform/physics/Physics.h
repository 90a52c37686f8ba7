// Physics.h -- ray casts against the active scene's terrains and colliders.
#pragma once

#include <limits>

#include "platform/physics/Ray.h"
#include "platform/physics/RaycastHit.h"

namespace cg {

class Physics {
 public:
  // Nearest hit along the ray within maxDistance; hit may be nullptr.
  static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit* hit,
                      float maxDistance = std::numeric_limits<float>::infinity());
  static bool Raycast(const Ray& ray, RaycastHit* hit,
                      float maxDistance = std::numeric_limits<float>::infinity()) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance);
  }
};

}  // namespace cg
