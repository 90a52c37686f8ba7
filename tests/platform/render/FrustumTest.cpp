// FrustumTest.cpp -- what a camera's or the light's view can show: the culling the renderer and
// its shadow map rely on must never drop what is in view, and should drop what is not.
#include <gtest/gtest.h>

#include "platform/render/Frustum.h"

namespace cg {
namespace {

TEST(FrustumTest, SpheresAndBoxesInAndOutOfAPerspectiveView) {
  // Looking along +Z from the origin: 90 degrees vertically, square, 1 to 100 deep.
  const Frustum f(Matrix4x4::Perspective(90.0f, 1.0f, 1.0f, 100.0f) *
                  Matrix4x4::LookAlong(Vector3::zero(), Quaternion::identity()));
  struct Case {
    Vector3 centre;
    float radius;
    bool seen;
  } cases[] = {
      {{0, 0, 10}, 1, true},      // straight ahead
      {{0, 0, -10}, 1, false},    // behind
      {{0, 0, -1.5f}, 1, false},  // behind, just short of the near plane
      {{0, 0, 0.5f}, 1, true},    // reaching over the near plane
      {{0, 0, 150}, 10, false},   // beyond the far plane
      {{0, 0, 105}, 10, true},    // reaching back over it
      {{15, 0, 10}, 1, false},    // beside the view at 45 degrees
      {{10.8f, 0, 10}, 1, true},  // reaching over its edge
      {{0, -15, 10}, 1, false},   // below
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.centre.x << "," << c.centre.y << "," << c.centre.z);
    EXPECT_EQ(f.Intersects(Sphere{c.centre, c.radius}), c.seen);
    const Vector3 half(c.radius, c.radius, c.radius);
    EXPECT_EQ(f.Intersects(c.centre - half, c.centre + half), c.seen);
  }
}

TEST(FrustumTest, AnOrthographicBoxFromTheLight) {
  // A light looking straight down from 50 up over a 20 x 20 box, 0.1 to 100 deep.
  const Frustum f(Matrix4x4::Orthographic(-10, 10, -10, 10, 0.1f, 100.0f) *
                  Matrix4x4::LookAlong(Vector3(0, 50, 0), Quaternion::Euler(90, 0, 0)));
  EXPECT_TRUE(f.Intersects(Sphere{{0, 0, 0}, 1}));
  EXPECT_TRUE(f.Intersects(Sphere{{10.5f, 0, 0}, 1}));
  EXPECT_FALSE(f.Intersects(Sphere{{12, 0, 0}, 1}));
  EXPECT_FALSE(f.Intersects(Sphere{{0, -60, 0}, 1}));  // under its depth range
  EXPECT_FALSE(f.Intersects(Sphere{{0, 52, 0}, 1}));   // behind the light
}

TEST(FrustumTest, BoundingSphereFollowsPlacementAndLargestScale) {
  const Sphere s = Frustum::BoundingSphere(
      {-1, -1, -1}, {1, 1, 1}, Matrix4x4::TRS({5, 0, 0}, Quaternion::identity(), {2, -3, 1}),
      {2, -3, 1});
  EXPECT_NEAR(s.centre.x, 5.0f, 1e-5f);
  EXPECT_NEAR(s.radius, std::sqrt(3.0f) * 3.0f, 1e-4f);
}

}  // namespace
}  // namespace cg
