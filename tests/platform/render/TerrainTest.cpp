// TerrainTest.cpp -- terrain heights and ray casts against the height grid.
#include <gtest/gtest.h>

#include <limits>

#include "platform/core/World.h"
#include "platform/render/Terrain.h"

namespace cg {
namespace {

class TerrainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject& go = scene_->CreateObject("Terrain");
    go.transform().SetPosition({100, 5, 200});
    terrain_ = &go.AddComponent<Terrain>();
    terrain_->size = {20, 10, 20};
    // 3 x 3 samples, 10 m apart; height = 2 x column + 10 x row.
    ASSERT_TRUE(terrain_->SetHeights(3, 3, {0, 2, 4, 10, 12, 14, 20, 22, 24}));
  }
  World world_;
  Scene* scene_ = &world_.CreateActiveScene("Test");
  Terrain* terrain_ = nullptr;
};

TEST_F(TerrainTest, SamplesBilinearlyAndClampsAtTheEdges) {
  struct Case {
    Vector3 at;
    float height;
  } cases[] = {
      {{100, 0, 200}, 0}, {{120, 0, 220}, 24}, {{110, 0, 210}, 12},  {{105, 0, 205}, 6},
      {{115, 0, 200}, 3}, {{50, 0, 200}, 0},   {{500, 99, 500}, 24}, {{110, -50, 190}, 2},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(terrain_->SampleHeight(c.at), c.height, 1e-4f) << ToString(c.at);
    EXPECT_NEAR(terrain_->SampleWorldHeight(c.at), c.height + 5, 1e-4f);
  }
  EXPECT_FALSE(terrain_->SetHeights(3, 3, {1, 2, 3}));
  EXPECT_NEAR(terrain_->SampleHeight({110, 0, 210}), 12, 1e-4f);
  EXPECT_EQ(Terrain::activeTerrain(), terrain_);
}

TEST_F(TerrainTest, RaysHitTheSurfaceFromAbove) {
  RaycastHit hit;
  ASSERT_TRUE(terrain_->Raycast({110, 100, 210}, Vector3::down(), 1000, &hit));
  EXPECT_NEAR(hit.point.y, 17.0f, 1e-3f);
  EXPECT_NEAR(hit.distance, 83.0f, 1e-3f);
  EXPECT_EQ(hit.gameObject.get(), &terrain_->gameObject());
  EXPECT_NEAR(hit.normal.y, 1.0f / std::sqrt(2.04f), 1e-3f);  // slopes of 0.2 along x and 1 along z
  EXPECT_LT(hit.normal.z, 0.0f);                              // the ground rises along +Z

  // A slanted ray lands where the surface height equals the ray height.
  ASSERT_TRUE(terrain_->Raycast({101, 40, 201}, Vector3(1, -1, 1), 1000, &hit));
  EXPECT_NEAR(hit.point.y, 5 + terrain_->SampleHeight(hit.point), 1e-2f);

  EXPECT_FALSE(terrain_->Raycast({110, 100, 210}, Vector3::down(), 50, &hit));  // too short
  EXPECT_FALSE(terrain_->Raycast({110, 100, 210}, Vector3::up(), 1000, &hit));
  EXPECT_FALSE(terrain_->Raycast({300, 100, 210}, Vector3::down(), 1000, &hit));  // off the grid
  EXPECT_FALSE(terrain_->Raycast({110, 0, 210}, Vector3::up(), 1000, &hit));      // from below
  EXPECT_FALSE(terrain_->Raycast({110, 100, 210}, Vector3::zero(), 1000, &hit));
  // A horizontal ray into the slope.
  ASSERT_TRUE(terrain_->Raycast({110, 20, 150}, Vector3::forward(),
                                std::numeric_limits<float>::infinity(), &hit));
  EXPECT_NEAR(hit.point.z, 213.0f, 1e-2f);  // 5 + 12 + (z - 210) = 20
  // From very far away the march still ends, and finds the same slope.
  ASSERT_TRUE(terrain_->Raycast({110, 20, -1e7f}, Vector3::forward(),
                                std::numeric_limits<float>::infinity(), &hit));
  EXPECT_NEAR(hit.point.z, 213.0f, 2.0f);
}

}  // namespace
}  // namespace cg
