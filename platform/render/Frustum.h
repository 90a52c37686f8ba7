// Frustum.h -- the six planes of a view-projection (perspective or orthographic), and whether a
// sphere or box is inside: what a camera or the light's shadow map can show at all.
#pragma once

#include <array>

#include "platform/core/Math.h"
#include "platform/render/Matrix4x4.h"

namespace cg {

struct Sphere {
  Vector3 centre;
  float radius = 0.0f;
};

class Frustum {
 public:
  // Everything that lands in clip space [-w, w]^3 of `viewProj`.
  explicit Frustum(const Matrix4x4& viewProj);

  // False only when the sphere lies wholly outside one of the planes (so possibly true for a
  // sphere just outside a corner, never false for one that shows).
  bool Intersects(const Sphere& s) const;
  bool Intersects(Vector3 boundsMin, Vector3 boundsMax) const;

  // The sphere around local bounds placed by `model`, whose scale is `scale`.
  static Sphere BoundingSphere(Vector3 boundsMin, Vector3 boundsMax, const Matrix4x4& model,
                               Vector3 scale);

 private:
  struct Plane {
    Vector3 n;  // unit, pointing inwards
    float d = 0.0f;
  };
  std::array<Plane, 6> planes_;
};

}  // namespace cg
