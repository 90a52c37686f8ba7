// MathTest.cpp -- the math conventions against hand-worked values.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Math.h"

namespace cg {
namespace {

// Holds rotations, vector angles, rounding and number text to results worked out by hand. Most
// rotation cases turn a basis vector and compare where it lands, so a quaternion and its negation,
// being the same rotation, both pass. ExpectNear checks each component against an absolute
// tolerance and prints both whole vectors on a miss. EXPECT_EQ is kept for results that must be
// exact, such as the identity, the zero vector and formatted text.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps) << ToString(a) << " vs " << ToString(b);
  EXPECT_NEAR(a.y, b.y, eps) << ToString(a) << " vs " << ToString(b);
  EXPECT_NEAR(a.z, b.z, eps) << ToString(a) << " vs " << ToString(b);
}

TEST(Rotation, PositiveTurnsFollowTheLeftHandedRules) {
  struct Case {
    Vector3 axis;
    Vector3 from;
    Vector3 to;
  } cases[] = {
      {Vector3::up(), Vector3::forward(), Vector3::right()},    // yaw right
      {Vector3::right(), Vector3::forward(), Vector3::down()},  // nose down
      {Vector3::forward(), Vector3::right(), Vector3::up()},    // roll
  };
  for (const Case& c : cases)
    ExpectNear(Quaternion::AngleAxis(90, c.axis) * c.from, c.to);
}

TEST(Rotation, EulerAppliesZThenXThenY) {
  ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
  ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down());
  // z first: +X rolls to +Y, then the yaw of 90 leaves +Y alone.
  ExpectNear(Quaternion::Euler(0, 90, 90) * Vector3::right(), Vector3::up());
  // x first, then y: forward pitches down 30 then turns right 90.
  Quaternion q = Quaternion::Euler(30, 90, 0);
  // The product on the expected side applies its right-hand factor first. Forward pitched down 30
  // is (0, -0.5, 0.866), and the yaw of 90 then swings its z part onto x, giving (0.866, -0.5, 0).
  ExpectNear(q * Vector3::forward(),
             Quaternion::AngleAxis(90, Vector3::up()) *
                 (Quaternion::AngleAxis(30, Vector3::right()) * Vector3::forward()));
}

TEST(Rotation, EulerAnglesReadBackInZeroTo360) {
  struct Case {
    Vector3 in;
    Vector3 out;
  } cases[] = {
      {{10, 20, 30}, {10, 20, 30}},
      {{-10, -20, -30}, {350, 340, 330}},
      {{0, 360, 0}, {0, 0, 0}},
      {{45, 270, 0}, {45, 270, 0}},
  };
  // The comparison is not modular: -10 must read back as 350, and the turn of 360 as 0, so an
  // answer just under 360 would fail there.
  for (const Case& c : cases)
    ExpectNear(Quaternion::Euler(c.in).eulerAngles(), c.out, 2e-3f);
  // At the pole only the combined turn is defined; the rotation itself must survive.
  Quaternion pole = Quaternion::Euler(90, 30, 10);
  // Forward alone would not show a wrong roll, so up is compared as well; two directions that are
  // not parallel fix the whole rotation.
  ExpectNear(Quaternion::Euler(pole.eulerAngles()) * Vector3::forward(), pole * Vector3::forward(),
             1e-3f);
  ExpectNear(Quaternion::Euler(pole.eulerAngles()) * Vector3::up(), pole * Vector3::up(), 1e-3f);
}

TEST(Rotation, LookRotation) {
  // A zero direction has nothing to look along, and the answer is exactly the identity.
  EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
  Quaternion q = Quaternion::LookRotation({1, 0, 0});
  ExpectNear(q * Vector3::forward(), {1, 0, 0});
  ExpectNear(q * Vector3::up(), {0, 1, 0});
  // Up is made orthogonal to forward.
  Quaternion tilted = Quaternion::LookRotation({0, 0, 1}, {0, 1, 1});
  // The given up (0, 1, 1) loses its part along forward (0, 0, 1), which leaves (0, 1, 0).
  ExpectNear(tilted * Vector3::up(), {0, 1, 0});
  // Straight up with world up still points +Z at the target.
  ExpectNear(Quaternion::LookRotation({0, 1, 0}) * Vector3::forward(), {0, 1, 0});
}

TEST(Rotation, SlerpClampsAndTakesTheShortArc) {
  Quaternion a = Quaternion::identity();
  Quaternion b = Quaternion::AngleAxis(90, Vector3::up());
  EXPECT_NEAR(
      Quaternion::Angle(Quaternion::Slerp(a, b, 0.5f), Quaternion::AngleAxis(45, Vector3::up())), 0,
      0.05f);
  // The fraction is held to 0..1: 2.0 stops at b instead of running on to 180 degrees, and -1.0
  // stays at a.
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Slerp(a, b, 2.0f), b), 0, 0.05f);
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Slerp(a, b, -1.0f), a), 0, 0.05f);
  // -b is the same rotation; the path must still be the 90 degree one, not 270.
  Quaternion nb{-b.x, -b.y, -b.z, -b.w};
  EXPECT_NEAR(
      Quaternion::Angle(Quaternion::Slerp(a, nb, 0.5f), Quaternion::AngleAxis(45, Vector3::up())),
      0, 0.05f);
}

TEST(Rotation, QuaternionAngleAndRotateTowards) {
  Quaternion a = Quaternion::identity();
  Quaternion b = Quaternion::AngleAxis(100, Vector3::right());
  EXPECT_NEAR(Quaternion::Angle(a, b), 100, 1e-3f);
  EXPECT_NEAR(Quaternion::Angle(a, Quaternion::RotateTowards(a, b, 30)), 30, 1e-2f);
  // A step larger than the 100 degrees left returns the target itself, so exact equality holds.
  EXPECT_EQ(Quaternion::RotateTowards(a, b, 500), b);
}

TEST(Vectors, AnglesAndSignedAngles) {
  EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), {1, 0, 0}, Vector3::up()), 90, 1e-4f);
  EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), {-1, 0, 0}, Vector3::up()), -90, 1e-4f);
  EXPECT_NEAR(Vector3::Angle({1, 0, 0}, {1, 1, 0}), 45, 1e-4f);
  // Vectors too short to have a direction give exactly 0, even when, as in the next line, both
  // point the same way.
  EXPECT_EQ(Vector3::Angle(Vector3::zero(), {1, 0, 0}), 0);
  EXPECT_EQ(Vector3::Angle({1e-9f, 0, 0}, {1e-9f, 0, 0}), 0);
  // Parallel vectors whose dot product overshoots 1 by rounding still give 0, not NaN.
  EXPECT_FALSE(std::isnan(Vector3::Angle({0.1f, 0.2f, 0.3f}, {0.3f, 0.6f, 0.9f})));
}

TEST(Vectors, RotateTowardsLimitsTurnAndLength) {
  // The limits are 30 degrees, passed in radians, and 1 unit of length. The full change would be a
  // turn of 90 and a growth from 2 to 4, so the result is turned by 30 and has length 3.
  Vector3 r = Vector3::RotateTowards({0, 0, 2}, {4, 0, 0}, 30 * Mathf::Deg2Rad, 1);
  EXPECT_NEAR(r.magnitude(), 3, 1e-4f);
  EXPECT_NEAR(Vector3::Angle(r, {0, 0, 1}), 30, 1e-3f);
  EXPECT_NEAR(Vector3::SignedAngle({0, 0, 1}, r, Vector3::up()), 30, 1e-3f);
  // Limits far beyond what is needed must land on the target, not pass it.
  ExpectNear(Vector3::RotateTowards({0, 0, 1}, {1, 0, 0}, 10, 10), {1, 0, 0});
}

TEST(Vectors, NormalizedIsZeroForTinyVectors) {
  EXPECT_EQ(Vector3(1e-6f, 0, 0).normalized(), Vector3::zero());
  ExpectNear(Vector3(3, 0, 4).normalized(), {0.6f, 0, 0.8f});
}

TEST(Numbers, RoundingTiesToEvenAndShortestText) {
  EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);
  EXPECT_EQ(Mathf::RoundToInt(3.5f), 4);
  EXPECT_EQ(Mathf::RoundToInt(-2.5f), -2);
  // 2.1f widened to double is about 2.0999999, so the text has to be the shortest that identifies
  // the float, not the double.
  EXPECT_EQ(FormatFloat(2.1f), "2.1");
  EXPECT_EQ(FormatFloat(0.8f), "0.8");
  EXPECT_EQ(FormatFloat(0.0f), "0");
  EXPECT_EQ(FormatDouble(2.1), "2.1");
  EXPECT_EQ(FormatFloat(1e11f), "1e+11");
}

}  // namespace
}  // namespace cg
