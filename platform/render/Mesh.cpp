// Mesh.cpp -- identity for GPU caches, normals and bounds.
#include "platform/render/Mesh.h"

#include <algorithm>
#include <atomic>

namespace cg {

namespace {
// Gives mesh objects distinct ids from an atomic counter and raises a mesh's version when its
// content is replaced or its normals are rebuilt, so a cache can compare both. RecalculateBounds
// leaves the version alone.
std::uint64_t NextMeshId() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}
}  // namespace

Mesh::Mesh() : id_(NextMeshId()) {}

// Members are copied by hand to leave out the id and version, so a new field must be added here
// and in the assignment.
Mesh::Mesh(const Mesh& o)
    : name(o.name),
      positions(o.positions),
      normals(o.normals),
      indices(o.indices),
      colors(o.colors),
      boundsMin(o.boundsMin),
      boundsMax(o.boundsMax),
      id_(NextMeshId()) {}

Mesh& Mesh::operator=(const Mesh& o) {
  if (this == &o) return *this;
  name = o.name;
  positions = o.positions;
  normals = o.normals;
  indices = o.indices;
  colors = o.colors;
  boundsMin = o.boundsMin;
  boundsMax = o.boundsMax;
  // The target keeps its id, so the higher version is what marks its new content.
  ++version_;
  return *this;
}

void Mesh::RecalculateNormals() {
  normals.assign(positions.size(), Vector3::zero());
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    std::uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
    if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
    // Clockwise seen from the front in left-handed space: this cross points out of the front.
    Vector3 n = Vector3::Cross(positions[b] - positions[a], positions[c] - positions[a]);
    // The cross product is left unnormalized, its length being twice the area, so larger faces
    // weigh more.
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (auto& n : normals) {
    Vector3 u = n.normalized();
    // Positions without a usable face get up instead of a zero normal.
    n = u == Vector3::zero() ? Vector3::up() : u;
  }
  ++version_;
}

void Mesh::RecalculateBounds() {
  if (positions.empty()) {
    boundsMin = boundsMax = Vector3::zero();
    return;
  }
  // Starting from a real point keeps the origin out of the box unless the mesh reaches it.
  boundsMin = boundsMax = positions[0];
  for (const auto& p : positions) {
    boundsMin = {std::min(boundsMin.x, p.x), std::min(boundsMin.y, p.y),
                 std::min(boundsMin.z, p.z)};
    boundsMax = {std::max(boundsMax.x, p.x), std::max(boundsMax.y, p.y),
                 std::max(boundsMax.z, p.z)};
  }
}

}  // namespace cg
