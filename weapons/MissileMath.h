// MissileMath.h -- the guidance arithmetic shared by every homing missile of the game.
//
// The float/double mix and the missing clamps are deliberate: the flight feel (a heading that
// freezes for a frame on a not-a-number lead time, turn rates past the maximum) depends on them.
#pragma once

#include <cmath>
#include <cstdint>

#include "platform/core/Math.h"

namespace cg {
namespace MissileMath {

// Radians per degree are the engine's; degrees per radian are its reciprocal rounded to the
// nearest float (57.29578f), one unit in the last place above Mathf::Rad2Deg, which the
// missiles' cone tests were tuned with.
inline constexpr float kRadPerDeg = Mathf::Deg2Rad;
inline constexpr float kDegPerRad = 1.0f / Mathf::Deg2Rad;
static_assert(kDegPerRad == 57.29578f && kRadPerDeg == 0.017453292f);

// A lead time under this is none: the missile (or a battery's aim) goes for where the target is.
inline constexpr float kShortestLeadTime = 0.1f;

// How the motor's acceleration enters the lead time: the Igla's grows with its speed, the
// Stinger's is constant.
enum class AccelerationModel { ScalesWithSpeed, Constant };

// Seconds until a missile at missileInitial meets a target at targetInitial moving with
// targetVelocity; 0 when the closing speed is negligible, possibly not a number.
double CalculateTimeToIntercept(Vector3 targetInitial, Vector3 missileInitial,
                                Vector3 targetVelocity, double missileVelocity,
                                double maximumVelocity, double missileAcceleration,
                                AccelerationModel model);

// Unit vector from `from` to `to`; zero when they are at most 0.00001 apart (not a number stays
// not a number).
Vector3 DirectionTo(Vector3 from, Vector3 to);

// Degrees between `axis` and the direction to `point`: acos of the raw dot product, unclamped,
// so a rounding past 1 gives not a number.
float AngleFromAxis(Vector3 origin, Vector3 axis, Vector3 point);

// The angle test of the seeker and the steering cone: inside when the angle is at most half
// the full angle; not a number is outside.
bool IsInCone(Vector3 origin, Vector3 axis, Vector3 point, float fullAngle);

// IsInCone for a dot product of unit vectors, with the arc cosine only near the edge: far
// inside or outside, the cosine alone decides as the angle would.
class ConeTest {
 public:
  explicit ConeTest(float fullAngle);
  bool Contains(float dot) const {
    if (dot < outside_) return false;
    if (dot > inside_ && dot <= 1.0f) return true;
    return std::acos(dot) * kDegPerRad <= halfAngle_;  // false for not a number
  }

 private:
  friend class ConeCull;
  float halfAngle_;
  float outside_;  // below this the angle is surely past the edge
  float inside_;   // above this (up to 1) it is surely within
};

// A first look for a scan over many points: true only for an offset whose direction
// ConeTest::Contains(Dot(offset / |offset|, axis)) surely rejects, found without the square root
// and divisions of the exact test. Its margin lies far above the rounding of the exact test, so a
// point it passes over is one the exact test would have rejected, and no choice changes.
class ConeCull {
 public:
  ConeCull(const ConeTest& cone, Vector3 axis);
  // maybe[i] = 0 where point i (coordinates xs[i], ys[i], zs[i]) is surely outside the cone from
  // `origin`, else 1. Not a number culls nothing: the exact test decides.
  void Mark(const float* __restrict xs, const float* __restrict ys, const float* __restrict zs,
            int n, Vector3 origin, std::uint8_t* __restrict maybe) const {
    if (!active_) {
      for (int i = 0; i < n; ++i)
        maybe[i] = 1;
      return;
    }
    const float ox = origin.x, oy = origin.y, oz = origin.z;
    const float ax = axis_.x, ay = axis_.y, az = axis_.z, k = leastCosineSquared_;
    // Branch free, so the compiler runs it several points at a time.
    for (int i = 0; i < n; ++i) {
      // The same offset the exact test derives its direction from.
      const float x = xs[i] - ox, y = ys[i] - oy, z = zs[i] - oz;
      const float along = x * ax + y * ay + z * az;
      const bool outside = (along < 0.0f) | (along * along < k * (x * x + y * y + z * z));
      maybe[i] = static_cast<std::uint8_t>(!outside);
    }
  }

 private:
  bool active_ = false;  // only a cone narrower than a half space culls
  Vector3 axis_ = Vector3::zero();
  float leastCosineSquared_ = 0.0f;
};

}  // namespace MissileMath
}  // namespace cg
