// MissileMath.cpp -- lead time, directions and cone tests of the homing missiles.
#include "weapons/MissileMath.h"

#include <cmath>
#include <limits>

namespace cg {
namespace MissileMath {

double CalculateTimeToIntercept(Vector3 targetInitial, Vector3 missileInitial,
                                Vector3 targetVelocity, double missileVelocity,
                                double maximumVelocity, double missileAcceleration,
                                AccelerationModel model) {
  Vector3 r = targetInitial - missileInitial;
  float distance = r.magnitude();
  Vector3 u = distance > 0.00001f ? r / distance : Vector3::zero();
  Vector3 w = targetVelocity - u * static_cast<float>(missileVelocity);
  double g = static_cast<double>(w.magnitude());
  if (!(g > 0.1)) return 0.0;
  double d = static_cast<double>(distance);
  if (!(missileVelocity < maximumVelocity)) return d / g;
  double a = model == AccelerationModel::ScalesWithSpeed
                 ? missileVelocity / maximumVelocity * missileAcceleration
                 : missileAcceleration;
  double disc = 2.0 * a * d + g * g;
  if (disc < 0.0) return 0.0;
  double root = std::sqrt(disc);
  double t1 = (-g - root) / a;
  double t2 = (root - g) / a;
  if (t1 > 0.0 && t2 > 0.0) return t1 < t2 ? t1 : t2;
  if (std::isnan(t1) || std::isnan(t2)) return std::numeric_limits<double>::quiet_NaN();
  return t1 > t2 ? t1 : t2;
}

Vector3 DirectionTo(Vector3 from, Vector3 to) {
  Vector3 r = to - from;
  float distance = r.magnitude();
  if (distance <= 0.00001f) return Vector3::zero();
  return r / distance;
}

float AngleFromAxis(Vector3 origin, Vector3 axis, Vector3 point) {
  return std::acos(Vector3::Dot(DirectionTo(origin, point), axis)) * kDegPerRad;
}

bool IsInCone(Vector3 origin, Vector3 axis, Vector3 point, float fullAngle) {
  return AngleFromAxis(origin, axis, point) <= fullAngle * 0.5f;  // false for not a number
}

ConeTest::ConeTest(float fullAngle) : halfAngle_(fullAngle * 0.5f) {
  // A margin far wider than the rounding of acos (a cosine 1e-5 off the edge is an angle at least
  // 0.0005 degrees off it, where acos and the product round by under 0.00004 degrees), so only
  // edge cases take the exact path.
  constexpr double kMargin = 1e-5;
  double edge = std::cos(static_cast<double>(halfAngle_) / static_cast<double>(kDegPerRad));
  outside_ = halfAngle_ >= 180.0f ? -2.0f : static_cast<float>(edge - kMargin);
  inside_ = halfAngle_ < 0.0f ? 2.0f : static_cast<float>(edge + kMargin);
}

ConeCull::ConeCull(const ConeTest& cone, Vector3 axis) : axis_(axis) {
  // The exact test's dot product and this one's products are each off from the true cosine by a
  // few float roundings of the axis length (under 1e-6 of it, plus 1e-6); the margin is a
  // hundred times that.
  const double ax = axis.x, ay = axis.y, az = axis.z;
  const double length = std::sqrt(ax * ax + ay * ay + az * az);
  const double least = static_cast<double>(cone.outside_) - 1e-4 * (length + 1.0);
  if (!(least > 0.0) || !std::isfinite(length)) return;
  active_ = true;
  leastCosineSquared_ = static_cast<float>(least * least);
}

}  // namespace MissileMath
}  // namespace cg
