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
  // A margin far wider than the rounding of acos, so only edge cases take the exact path.
  constexpr double kMargin = 1e-3;
  double edge = std::cos(static_cast<double>(halfAngle_) / static_cast<double>(kDegPerRad));
  outside_ = halfAngle_ >= 180.0f ? -2.0f : static_cast<float>(edge - kMargin);
  inside_ = halfAngle_ < 0.0f ? 2.0f : static_cast<float>(edge + kMargin);
}

}  // namespace MissileMath
}  // namespace cg
