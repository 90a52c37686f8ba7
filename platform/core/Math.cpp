// Math.cpp -- the non-trivial math operations; conventions are in Math.h.
#include "platform/core/Math.h"

#include <algorithm>
#include <charconv>

namespace cg {

namespace Mathf {
// The tolerance scales with the larger magnitude: 1000 and 1000.0005 match, since 0.0005 is under
// 0.001. The tiny absolute floor matters only beside zero, so 0 and 1e-10 differ.
bool Approximately(float a, float b) {
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}
// Floor rather than truncation brings negatives up into range: Repeat(-90, 360) subtracts -1 * 360
// and gives 270. The clamp absorbs rounding in the subtraction.
float Repeat(float v, float length) {
  return Clamp(v - std::floor(v / length) * length, 0.0f, length);
}
// A triangle wave with period 2 * length: for v = 5 and length = 3 the wrapped value is 5, and 3 -
// |5 - 3| gives 1 on the way back down.
float PingPong(float v, float length) {
  v = Repeat(v, length * 2.0f);
  return length - std::fabs(v - length);
}
// From 350 to 10 the raw -340 wraps to 20; from 10 to 350 the raw 340 becomes -20. A half turn
// stays +180.
float DeltaAngle(float current, float target) {
  float d = Repeat(target - current, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  return d;
}
}  // namespace Mathf

Vector2 Vector2::normalized() const {
  float m = magnitude();
  // Lengths of 1e-5 or less give the zero vector instead of dividing by almost nothing.
  return m > 1e-5f ? *this / m : Vector2{};
}
float Vector2::Distance(Vector2 a, Vector2 b) {
  return (a - b).magnitude();
}
Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) {
  t = Mathf::Clamp01(t);
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

Vector3 Vector3::normalized() const {
  float m = magnitude();
  return m > 1e-5f ? *this / m : Vector3::zero();
}
Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) {
  return LerpUnclamped(a, b, Mathf::Clamp01(t));
}
Vector3 Vector3::LerpUnclamped(Vector3 a, Vector3 b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}
Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
  Vector3 d = target - current;
  float sq = d.sqrMagnitude();
  // Squaring loses the sign of maxDistanceDelta, so it is tested first: a negative step never
  // snaps to the target but moves away from it. The zero test also guards the division below.
  if (sq == 0.0f || (maxDistanceDelta >= 0.0f && sq <= maxDistanceDelta * maxDistanceDelta))
    return target;
  return current + d / std::sqrt(sq) * maxDistanceDelta;
}

namespace {
// Any unit vector orthogonal to n; used when turning by half a circle has no preferred axis.
Vector3 AnyOrthogonal(Vector3 n) {
  // Each branch drops one component and keeps a pair whose squares sum to about 0.5 or more for a
  // unit n, so the square root is never near zero.
  if (std::fabs(n.z) > 0.70710678f) {
    float a = n.y * n.y + n.z * n.z;
    float k = 1.0f / std::sqrt(a);
    return {0, -n.z * k, n.y * k};
  }
  float a = n.x * n.x + n.y * n.y;
  float k = 1.0f / std::sqrt(a);
  return {-n.y * k, n.x * k, 0};
}
// Moves lhs towards rhs without overshooting: 2 towards 5 by 1 gives 3, and 5 towards 2 by 10
// stops at 2.
float ClampedMove(float lhs, float rhs, float clampedDelta) {
  float delta = rhs - lhs;
  if (delta > 0.0f) return lhs + std::min(delta, clampedDelta);
  return lhs - std::min(-delta, clampedDelta);
}
}  // namespace

Vector3 Vector3::RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta,
                               float maxMagnitudeDelta) {
  float currentMag = current.magnitude();
  float targetMag = target.magnitude();
  // Direction and length change separately, which needs a direction on both sides; a near-zero
  // vector falls through to the straight move at the end.
  if (currentMag > 1e-5f && targetMag > 1e-5f) {
    Vector3 currentNorm = current / currentMag;
    Vector3 targetNorm = target / targetMag;
    float dot = Dot(currentNorm, targetNorm);
    // Nearly parallel vectors have a cross product too short to yield an axis, so only a straight
    // move remains.
    if (dot > 1.0f - 1e-6f) return MoveTowards(current, target, maxMagnitudeDelta);
    float newMag = ClampedMove(currentMag, targetMag, maxMagnitudeDelta);
    // Opposed vectors also have a vanishing cross product, and every orthogonal axis is equally
    // short, so one is picked.
    if (dot < -1.0f + 1e-6f) {
      Quaternion q =
          Quaternion::AngleAxis(maxRadiansDelta * Mathf::Rad2Deg, AnyOrthogonal(currentNorm));
      return (q * currentNorm) * newMag;
    }
    float angle = std::acos(dot);
    Vector3 axis = Cross(currentNorm, targetNorm).normalized();
    // Capping at the angle between the vectors keeps a large step from turning past the target.
    Quaternion q = Quaternion::AngleAxis(std::min(maxRadiansDelta, angle) * Mathf::Rad2Deg, axis);
    return (q * currentNorm) * newMag;
  }
  return MoveTowards(current, target, maxMagnitudeDelta);
}

float Vector3::Angle(Vector3 from, Vector3 to) {
  float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
  if (denominator < 1e-15f) return 0.0f;
  // Rounding can push the cosine of parallel vectors just past 1, where acos returns NaN.
  float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
  return std::acos(dot) * Mathf::Rad2Deg;
}
// Forward to right about up gives +90, as their cross product points up. Opposed vectors have no
// side, and Sign(0) = 1 keeps them at +180.
float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
  return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}
// Dividing by the squared length lets onNormal have any length: (3, 4, 0) onto (2, 0, 0) scales by
// 6 / 4 and gives (3, 0, 0).
Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
  float sq = onNormal.sqrMagnitude();
  if (sq < Mathf::Epsilon) return zero();
  return onNormal * (Dot(v, onNormal) / sq);
}
Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
  return v - Project(v, planeNormal);
}
Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
  float sq = v.sqrMagnitude();
  if (sq > maxLength * maxLength) return v / std::sqrt(sq) * maxLength;
  return v;
}

namespace {
// A turn about an axis already of length 1. Euler angles turn about one or two of the three axes
// most of the time: the sine and cosine of a zero are that zero and 1 exactly, with no call.
Quaternion TurnAbout(float angle, Vector3 unitAxis) {
  // A quaternion holds half the turn: 90 degrees gives w = cos 45 = 0.7071.
  float half = angle * Mathf::Deg2Rad * 0.5f;
  if (half == 0.0f) return {unitAxis.x * half, unitAxis.y * half, unitAxis.z * half, 1.0f};
  float s = std::sin(half);
  return {unitAxis.x * s, unitAxis.y * s, unitAxis.z * s, std::cos(half)};
}
}  // namespace

Quaternion Quaternion::AngleAxis(float angle, Vector3 axis) {
  return TurnAbout(angle, axis.normalized());
}

Quaternion Quaternion::Euler(float x, float y, float z) {
  // The unit axes would come out of normalizing bit for bit as they went in: skip it.
  return TurnAbout(y, Vector3::up()) * TurnAbout(x, Vector3::right()) *
         TurnAbout(z, Vector3::forward());
}

namespace {
// Rotation matrix with columns right, up, forward to a unit quaternion.
Quaternion FromBasis(Vector3 r, Vector3 u, Vector3 f) {
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float trace = m00 + m11 + m22;
  Quaternion q;
  // In each branch s is four times the component being solved for, and the others are divided by
  // it. Choosing a positive trace or else the largest diagonal entry keeps s far from zero. A half
  // turn about Y has diagonal -1, 1, -1, so the m11 branch runs with s = 4 and y = 1.
  if (trace > 0.0f) {
    float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}
}  // namespace

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = forward.normalized();
  if (f.sqrMagnitude() == 0.0f) return identity();
  Vector3 r = Vector3::Cross(up, f);
  if (r.sqrMagnitude() < 1e-12f) {
    // Up is parallel to forward: no roll is defined, take the shortest turn of +Z onto forward.
    return FromToRotation(Vector3::forward(), f);
  }
  r = r.normalized();
  // Already unit length, because f and r are unit and orthogonal; this replaces the caller's up,
  // which may lean towards forward.
  Vector3 u = Vector3::Cross(f, r);
  return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  Vector3 a = from.normalized();
  Vector3 b = to.normalized();
  if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) return identity();
  float d = Vector3::Dot(a, b);
  if (d >= 1.0f - 1e-6f) return identity();
  // Here both the cross product and 1 + d below vanish, so the half turn needs an axis of its own.
  if (d <= -1.0f + 1e-6f) return AngleAxis(180.0f, AnyOrthogonal(a));
  Vector3 c = Vector3::Cross(a, b);
  // The cross product has length sin and w is 1 + cos of the full angle, both 2 * cos(half) times
  // the wanted half-angle values. Normalizing removes that factor without trigonometry.
  return Quaternion{c.x, c.y, c.z, 1.0f + d}.normalized();
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
  float d = Dot(a, b);
  // q and -q are the same rotation; flipping b when the dot product is negative takes the shorter
  // arc.
  if (d < 0.0f) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // Close to equal, sin(theta) nears zero and the weights below lose precision, so a normalized
  // linear blend stands in.
  if (d > 0.9995f) {
    Quaternion r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                 a.w + (b.w - a.w) * t};
    return r.normalized();
  }
  float theta = std::acos(d);
  float s = std::sin(theta);
  float wa = std::sin((1.0f - t) * theta) / s;
  float wb = std::sin(t * theta) / s;
  return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb,
                    a.w * wa + b.w * wb}
      .normalized();
}
Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}
// Blends the components along the shorter arc and renormalizes, avoiding Slerp's trigonometry at
// the price of an uneven turning speed.
Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
  return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                    a.w + (b.w - a.w) * t}
      .normalized();
}
float Quaternion::Angle(Quaternion a, Quaternion b) {
  // The absolute value treats q and -q as equal, and the cap keeps acos from returning NaN after
  // rounding.
  float d = std::min(std::fabs(Dot(a, b)), 1.0f);
  return 2.0f * std::acos(d) * Mathf::Rad2Deg;
}
Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
  float angle = Angle(from, to);
  // Also prevents dividing by zero below, where a 90 degree gap and a limit of 30 give t = 1/3.
  if (angle == 0.0f) return to;
  return SlerpUnclamped(from, to, std::min(1.0f, maxDegreesDelta / angle));
}

Quaternion Quaternion::normalized() const {
  float m = std::sqrt(x * x + y * y + z * z + w * w);
  if (m < Mathf::Epsilon) return identity();
  return {x / m, y / m, z / m, w / m};
}

Vector3 Quaternion::eulerAngles() const {
  // Matrix of q = qY * qX * qZ: m12 = -sin x, m02 / m22 = tan y, m10 / m11 = tan z.
  float m00 = 1 - 2 * (y * y + z * z);
  float m02 = 2 * (x * z + w * y);
  float m10 = 2 * (x * y + w * z);
  float m11 = 1 - 2 * (x * x + z * z);
  float m12 = 2 * (y * z - w * x);
  float m20 = 2 * (x * z - w * y);
  float m22 = 1 - 2 * (x * x + y * y);
  // cos x from the other two entries of the row keeps x precise near the poles.
  float cx = std::sqrt(m10 * m10 + m11 * m11);
  // cx is never negative, so this angle lies within -90 to 90 before wrapping.
  float ex = std::atan2(-m12, cx);
  float ey, ez;
  // All four entries used here carry a factor of cos x, so near the poles their ratios are only
  // rounding noise.
  if (cx > 1e-5f) {
    ey = std::atan2(m02, m22);
    ez = std::atan2(m10, m11);
  } else {
    // Gimbal lock: only y - z (or y + z) is defined; put it all on y.
    ey = std::atan2(-m20, m00);
    ez = 0.0f;
  }
  auto wrap = [](float rad) {
    float d = rad * Mathf::Rad2Deg;
    d = std::fmod(d, 360.0f);
    if (d < 0.0f) d += 360.0f;
    // Adding 360 to a tiny negative angle can round to exactly 360, which must become 0 to stay in
    // range.
    return d >= 360.0f ? 0.0f : d;
  };
  return {wrap(ex), wrap(ey), wrap(ez)};
}

std::string FormatFloat(float v) {
  char buf[32];
  // to_chars without a precision writes the shortest round-trip text, independent of locale and
  // without a terminator, so the string ends at res.ptr.
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}
std::string FormatDouble(double v) {
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}
std::string ToString(Vector3 v) {
  return "(" + FormatFloat(v.x) + ", " + FormatFloat(v.y) + ", " + FormatFloat(v.z) + ")";
}
std::string ToString(Quaternion q) {
  return "(" + FormatFloat(q.x) + ", " + FormatFloat(q.y) + ", " + FormatFloat(q.z) + ", " +
         FormatFloat(q.w) + ")";
}

}  // namespace cg
