// Collider.h -- a simple sphere or box volume that ray casts can hit.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/physics/RaycastHit.h"

namespace cg {

enum class ColliderShape { Sphere, Box };

class Collider : public Behaviour {
  CG_COMPONENT(Collider)
 public:
  ColliderShape shape = ColliderShape::Sphere;
  Vector3 center = Vector3::zero();  // local
  float radius = 0.5f;               // sphere, times the largest axis of the object's scale
  Vector3 size = Vector3::one();     // box, local, oriented with the object

  bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit* hit) const;
};

}  // namespace cg
