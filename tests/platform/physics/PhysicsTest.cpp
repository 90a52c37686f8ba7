// PhysicsTest.cpp -- ray casts over the scene: the nearest of terrains and colliders.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Terrain.h"

namespace cg {
namespace {

// The terrain of the render module reaches the casts through its added surface kind.
class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject& go = scene_->CreateObject("Terrain");
    go.transform().SetPosition({100, 5, 200});
    terrain_ = &go.AddComponent<Terrain>();
    terrain_->size = {20, 10, 20};
    // Flat, 12 m above its object: the surface lies at y = 17.
    ASSERT_TRUE(terrain_->SetHeights(2, 2, {12, 12, 12, 12}));
  }
  World world_;
  Scene* scene_ = &world_.CreateActiveScene("Test");
  Terrain* terrain_ = nullptr;
};

TEST_F(PhysicsTest, FindsTheNearestOfTerrainAndColliders) {
  GameObject& ball = scene_->CreateObject("Ball");
  ball.transform().SetPosition({110, 60, 210});
  Collider& sphere = ball.AddComponent<Collider>();
  sphere.radius = 2.0f;
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({110, 100, 210}, Vector3::down(), &hit));
  EXPECT_EQ(hit.gameObject.get(), &ball);
  EXPECT_NEAR(hit.distance, 38.0f, 1e-3f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
  ball.SetActive(false);
  ASSERT_TRUE(Physics::Raycast({110, 100, 210}, Vector3::down(), &hit));
  EXPECT_EQ(hit.collider.get(), terrain_);
  EXPECT_NEAR(hit.distance, 83.0f, 1e-3f);
  EXPECT_FALSE(Physics::Raycast({110, 100, 210}, Vector3::down(), &hit, 10.0f));

  // A rotated, scaled box.
  GameObject& crate = scene_->CreateObject("Crate");
  crate.transform().SetPosition({0, 0, 0});
  crate.transform().SetRotation(Quaternion::Euler(0, 45, 0));
  crate.transform().localScale = {2, 2, 2};
  Collider& box = crate.AddComponent<Collider>();
  box.shape = ColliderShape::Box;
  box.size = {1, 1, 1};
  ASSERT_TRUE(Physics::Raycast({-10, 0, 0}, Vector3::right(), &hit, 100));
  EXPECT_EQ(hit.gameObject.get(), &crate);
  EXPECT_NEAR(hit.distance, 10.0f - std::sqrt(2.0f), 1e-3f);  // the box's corner faces the ray
  EXPECT_FALSE(Physics::Raycast({-10, 5, 0}, Vector3::right(), &hit, 100));
}

}  // namespace
}  // namespace cg
