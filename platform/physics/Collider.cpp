// Collider.cpp -- ray tests against a sphere or an oriented box.
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"

namespace cg {

// Tests a ray against one sphere or oriented box and reports the nearest point within the given
// distance. The sphere is solved in world space as a quadratic, the box in its local axes by
// narrowing an entry and exit interval; both branches yield a world distance and normal for the
// shared range check and hit record at the end.
CG_REFLECT(Collider, CG_FIELD(enabled), CG_FIELD(shape), CG_FIELD(center), CG_FIELD(radius),
           CG_FIELD(size))

bool Collider::Raycast(Vector3 origin, Vector3 direction, float maxDistance,
                       RaycastHit* hit) const {
  Vector3 dir = direction.normalized();
  // Written as a negated comparison so that a NaN distance is refused as well.
  if (dir == Vector3::zero() || !attached() || !(maxDistance >= 0.0f)) return false;
  const Transform& tr = transform();
  float dist = 0.0f;
  Vector3 normal = Vector3::up();
  if (shape == ColliderShape::Sphere) {
    Vector3 s = tr.lossyScale();
    // A radius of 0.5 under scale (1, 2, -3) gives 1.5; the absolute values keep mirrored objects
    // from getting a negative radius.
    float r = radius * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    Vector3 c = tr.TransformPoint(center);
    Vector3 oc = origin - c;
    float b = Vector3::Dot(oc, dir);
    float cc = oc.sqrMagnitude() - r * r;
    // With a unit direction the quadratic is t*t + 2*b*t + cc = 0. Starting 5 away and aiming at
    // the centre of a radius 1 sphere gives b = -5, cc = 24, disc = 1 and a hit at t = 4.
    float disc = b * b - cc;
    if (disc < 0.0f) return false;
    float sq = std::sqrt(disc);
    float t = -b - sq;
    if (t < 0.0f) t = cc <= 0.0f ? 0.0f : -b + sq;  // starting inside hits at once
    if (t < 0.0f) return false;
    dist = t;
    Vector3 p = origin + dir * t;
    normal = (p - c).normalized();
    if (normal == Vector3::zero()) normal = -dir;
  } else {
    // In the box's own axes (scale included), then back to world distances.
    Vector3 lo = tr.InverseTransformPoint(origin) - center;
    Vector3 ld = tr.InverseTransformDirection(dir);
    Vector3 s = tr.lossyScale();
    // A flattened axis gets direction 0, avoiding a division by zero; the loop then only checks
    // that the origin lies within that slab.
    ld = Vector3(s.x != 0 ? ld.x / s.x : 0, s.y != 0 ? ld.y / s.y : 0, s.z != 0 ? ld.z / s.z : 0);
    Vector3 h = size * 0.5f;
    float o[3] = {lo.x, lo.y, lo.z}, d[3] = {ld.x, ld.y, ld.z}, e[3] = {h.x, h.y, h.z};
    float t0 = 0.0f, t1 = std::numeric_limits<float>::infinity();
    int axis = -1;
    float sign = 1.0f;
    for (int k = 0; k < 3; ++k) {
      if (std::fabs(d[k]) < 1e-12f) {
        if (o[k] < -e[k] || o[k] > e[k]) return false;
        continue;
      }
      float a = (-e[k] - o[k]) / d[k], b = (e[k] - o[k]) / d[k];
      float sa = -1.0f;
      if (a > b) std::swap(a, b), sa = 1.0f;
      // Starting at z = -5 towards a half extent of 1 gives a = 4, b = 6, so t0 = 4 and the normal
      // faces -z.
      if (a > t0) t0 = a, axis = k, sign = sa;
      t1 = std::min(t1, b);
      if (t0 > t1) return false;
    }
    // ld has world length per unit of t, since dir was a unit world vector.
    dist = t0;
    Vector3 ln = axis == 0   ? Vector3(sign, 0, 0)
                 : axis == 1 ? Vector3(0, sign, 0)
                             : Vector3(0, 0, sign);
    // No axis was entered when the ray starts inside, so the distance is 0 and the normal faces
    // back along the ray.
    normal = axis < 0 ? -dir : tr.TransformDirection(ln).normalized();
  }
  if (dist > maxDistance) return false;
  if (hit) {
    hit->distance = dist;
    hit->point = origin + dir * dist;
    hit->normal = normal;
    hit->collider = Ref<Component>(const_cast<Collider*>(this));
    hit->gameObject = Ref<GameObject>(&gameObject());
  }
  return true;
}

}  // namespace cg
