// MeshFactoryTest.cpp -- every procedural shape is closed the right way round and sized as asked.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/render/MeshFactory.h"

namespace cg {
namespace {

// Checks generated meshes by the winding of their triangles and by their bounds. FaceNormal turns
// three indices into an unnormalised cross product, and ExpectOutward holds it against the stored
// vertex normals and, for convex shapes, against the direction from the centre of the bounds.
// Single shapes, a height grid and a combined mesh all go through that helper, while exact sizes
// and positions are compared separately.
Vector3 FaceNormal(const Mesh& m, std::size_t tri) {
  const Vector3& a = m.positions[m.indices[tri * 3]];
  const Vector3& b = m.positions[m.indices[tri * 3 + 1]];
  const Vector3& c = m.positions[m.indices[tri * 3 + 2]];
  return Vector3::Cross(b - a, c - a);
}

// Faces wound clockwise from outside agree with their stored normals, and on a convex solid
// point away from its centre.
void ExpectOutward(const Mesh& m, bool convex, const std::string& what) {
  // A failed ASSERT leaves only this helper, so the calling test goes on to its next shape; the
  // label tells which one failed.
  ASSERT_EQ(m.normals.size(), m.positions.size()) << what;
  ASSERT_EQ(m.indices.size() % 3, 0u) << what;
  ASSERT_GT(m.indices.size(), 0u) << what;
  Vector3 centre = (m.boundsMin + m.boundsMax) * 0.5f;
  int disagree = 0, inward = 0;
  for (std::size_t t = 0; t < m.triangleCount(); ++t) {
    Vector3 n = FaceNormal(m, t);
    // The cross product is twice the triangle's area long, so this skips areas below 5e-8, where
    // the direction is mostly rounding noise.
    if (n.sqrMagnitude() < 1e-14f) continue;  // degenerate at a pole
    // The sum is left unnormalised because only the sign of the dot product is used.
    Vector3 stored = m.normals[m.indices[t * 3]] + m.normals[m.indices[t * 3 + 1]] +
                     m.normals[m.indices[t * 3 + 2]];
    if (Vector3::Dot(n, stored) <= 0.0f) ++disagree;
    Vector3 mid = (m.positions[m.indices[t * 3]] + m.positions[m.indices[t * 3 + 1]] +
                   m.positions[m.indices[t * 3 + 2]]) /
                  3.0f;
    // The centre of a convex solid lies inside it, so an outward normal and the line from the
    // centre to the face must point the same way. A shape with hollows gives no such guarantee,
    // hence the flag.
    if (convex && Vector3::Dot(n, mid - centre) <= 0.0f) ++inward;
  }
  EXPECT_EQ(disagree, 0) << what;
  EXPECT_EQ(inward, 0) << what;
}

TEST(MeshFactoryTest, ShapesFaceOutward) {
  struct Case {
    std::string name;
    std::function<std::shared_ptr<Mesh>()> make;
    bool convex;
  };
  std::vector<Case> cases = {
      {"box",
       [] {
         return MeshFactory::Box({2, 3, 4});
       },
       true},
      {"cylinder", [] { return MeshFactory::Cylinder(1, 3, 12); }, true},
      {"cone", [] { return MeshFactory::Cone(1, 2, 12); }, true},
      {"sphere", [] { return MeshFactory::Sphere(2, 16, 10); }, true},
      {"fuselage", [] { return MeshFactory::Fuselage(12, 1, 0.2f, 0.3f, 0.25f, 10); }, true},
      {"plate", [] { return MeshFactory::Plate(3, 2, 0.1f); }, true},
      {"wing", [] { return MeshFactory::Wing(10, 3, 1, 0.2f, 1.5f); }, false},
      {"disc", [] { return MeshFactory::Disc(2, 16); }, false},
      {"rotor", [] { return MeshFactory::RotorBlades(5, 0.3f, 3); }, false},
      {"quad", [] { return MeshFactory::Quad(2); }, false},
  };
  for (const auto& c : cases)
    ExpectOutward(*c.make(), c.convex, c.name);
}

TEST(MeshFactoryTest, SizesAndAxes) {
  auto box = MeshFactory::Box({2, 3, 4});
  // The box is centred on its origin, so a size of 3 in y reaches from -1.5 to 1.5.
  EXPECT_EQ(box->boundsMax, Vector3(1, 1.5f, 2));
  EXPECT_EQ(box->boundsMin, Vector3(-1, -1.5f, -2));
  // Long shapes run nose-forward along +Z.
  auto f = MeshFactory::Fuselage(10, 1);
  EXPECT_NEAR(f->boundsMax.z, 5.0f, 1e-4f);
  EXPECT_NEAR(f->boundsMin.z, -5.0f, 1e-4f);
  EXPECT_NEAR(f->boundsMax.x, 1.0f, 1e-3f);
  auto wing = MeshFactory::Wing(10, 3, 1, 0.2f, 1.0f);
  EXPECT_NEAR(wing->boundsMax.x - wing->boundsMin.x, 10.0f, 1e-4f);
  auto cone = MeshFactory::Cone(1, 2);
  // Unlike the box, the cone stands on its origin: its height of 2 runs from y = 0 to y = 2.
  EXPECT_NEAR(cone->boundsMin.y, 0.0f, 1e-6f);
  EXPECT_NEAR(cone->boundsMax.y, 2.0f, 1e-6f);
}

TEST(MeshFactoryTest, TerrainGridFollowsTheHeights) {
  std::vector<float> h = {0, 1, 2, 3, 4, 5};  // 3 x 2
  auto m = MeshFactory::TerrainGrid(h, 3, 2, 20, 10);
  ASSERT_EQ(m->positions.size(), 6u);
  EXPECT_EQ(m->triangleCount(), 4u);
  // Index 5 is column 2 of row 1 in a grid three wide: x = 2 * 20 / 2, z = 1 * 10 / 1, and y is
  // the height 5.
  EXPECT_EQ(m->positions[5], Vector3(20, 5, 10));
  ExpectOutward(*m, false, "terrain");
  // Winding and stored normals could agree and still both point down, so the upward direction is
  // checked by itself.
  for (std::size_t t = 0; t < m->triangleCount(); ++t)
    EXPECT_GT(FaceNormal(*m, t).y, 0.0f);
  // Too few heights: an empty mesh, not a read past the end.
  EXPECT_EQ(MeshFactory::TerrainGrid(h, 3, 3, 1, 1)->positions.size(), 0u);
}

TEST(MeshFactoryTest, CombinePlacesRecoloursAndKeepsMirroredPartsOutward) {
  auto box = MeshFactory::Box();
  MeshPart a{box, {10, 0, 0}, Quaternion::identity(), {1, 1, 1}, true, Color::red()};
  // The negative x scale mirrors this part, which reverses the winding of its triangles; unless
  // Combine turns them back, ExpectOutward counts them as disagreeing.
  MeshPart b{box, {-10, 0, 0}, Quaternion::Euler(0, 45, 0), {-1, 2, 1}, false, Color::white()};
  std::vector<MeshPart> parts = {a, b};
  auto m = MeshFactory::Combine(parts);
  EXPECT_EQ(m->positions.size(), box->positions.size() * 2);
  ASSERT_EQ(m->colors.size(), m->positions.size());
  EXPECT_EQ(m->colors.front(), Color::red());
  EXPECT_EQ(m->colors.back(), Color::white());
  // Only the part at x = 10 reaches this far: 10 plus half of the box's unit width.
  EXPECT_NEAR(m->boundsMax.x, 10.5f, 1e-4f);
  ExpectOutward(*m, false, "combined");
  EXPECT_NE(m->id(), box->id());
}

}  // namespace
}  // namespace cg
