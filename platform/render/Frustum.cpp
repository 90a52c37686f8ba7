// Frustum.cpp -- planes from the rows of the matrix (Gribb and Hartmann's extraction).
#include "platform/render/Frustum.h"

#include <algorithm>
#include <cmath>

namespace cg {

// A point is inside when -w <= x <= w, and likewise for y and z. With x as row 0 and w as row 3,
// that is (r3 + r0)·p >= 0 and (r3 - r0)·p >= 0, one plane each.
Frustum::Frustum(const Matrix4x4& m) {
  auto row = [&](int r) { return std::array<float, 4>{m(r, 0), m(r, 1), m(r, 2), m(r, 3)}; };
  const auto r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  auto make = [](const std::array<float, 4>& a, const std::array<float, 4>& b, float s) {
    // Dividing both parts by the normal's length turns Dot(n, p) + d into a true distance, which
    // the sphere test needs to compare with a radius.
    Vector3 n(a[0] + s * b[0], a[1] + s * b[1], a[2] + s * b[2]);
    float d = a[3] + s * b[3];
    float len = n.magnitude();
    return len > 0 ? Plane{n / len, d / len} : Plane{n, d};
  };
  planes_ = {make(r3, r0, 1),  make(r3, r0, -1), make(r3, r1, 1),
             make(r3, r1, -1), make(r3, r2, 1),  make(r3, r2, -1)};
}

bool Frustum::Intersects(const Sphere& s) const {
  for (const Plane& p : planes_)
    if (Vector3::Dot(p.n, s.centre) + p.d < -s.radius) return false;
  return true;
}

bool Frustum::Intersects(Vector3 lo, Vector3 hi) const {
  for (const Plane& p : planes_) {
    // The box's corner furthest along the plane's normal.
    Vector3 far(p.n.x >= 0 ? hi.x : lo.x, p.n.y >= 0 ? hi.y : lo.y, p.n.z >= 0 ? hi.z : lo.z);
    // If even this corner is behind the plane, the whole box is.
    if (Vector3::Dot(p.n, far) + p.d < 0) return false;
  }
  return true;
}

Sphere Frustum::BoundingSphere(Vector3 lo, Vector3 hi, const Matrix4x4& model, Vector3 scale) {
  // The largest absolute scale keeps the sphere big enough under uneven or mirrored scaling: a box
  // from -1 to 1 scaled by (1, -3, 2) gets radius 1.73 * 3 = 5.2.
  float maxScale = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
  return {model.MultiplyPoint3x4((lo + hi) * 0.5f), (hi - lo).magnitude() * 0.5f * maxScale};
}

}  // namespace cg
