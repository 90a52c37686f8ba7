// Ray.h -- an origin and a unit direction, for ray casts and picking.
#pragma once

#include "platform/core/Math.h"

namespace cg {

struct Ray {
  Vector3 origin = Vector3::zero();
  Vector3 direction = Vector3::forward();  // unit length

  Ray() = default;
  Ray(Vector3 o, Vector3 d) : origin(o), direction(d.normalized()) {}
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace cg
