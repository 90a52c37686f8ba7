// Mesh.h -- triangle mesh data shared by any number of renderers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace cg {

struct Mesh {
  std::string name;
  std::vector<Vector3> positions;
  std::vector<Vector3> normals;        // one per position (RecalculateNormals fills them)
  std::vector<std::uint32_t> indices;  // triangles, clockwise seen from the front
  std::vector<Color> colors;  // optional: one per position, multiplied by the renderer's colour
  Vector3 boundsMin = Vector3::zero();  // local axis-aligned bounds
  Vector3 boundsMax = Vector3::zero();

  Mesh();
  // A copy is new geometry: the renderer uploads it separately.
  Mesh(const Mesh& o);
  Mesh& operator=(const Mesh& o);

  std::size_t vertexCount() const { return positions.size(); }
  std::size_t triangleCount() const { return indices.size() / 3; }
  // Smooth normals averaged over the faces around each position.
  void RecalculateNormals();
  void RecalculateBounds();
  // Call after editing the arrays in place so the GPU copy is refreshed.
  void MarkChanged() { ++version_; }

  // Unique per mesh object, for caches of uploaded geometry.
  std::uint64_t id() const { return id_; }
  std::uint64_t version() const { return version_; }

 private:
  std::uint64_t id_;
  std::uint64_t version_ = 1;
};

}  // namespace cg
