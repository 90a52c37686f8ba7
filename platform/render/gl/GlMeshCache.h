// GlMeshCache.h -- GPU copies of meshes, uploaded on first use and when a mesh changes.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <unordered_map>

#include "platform/render/Mesh.h"

namespace cg {

struct GlMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei indexCount = 0;
  GLsizei firstIndex = 0;  // where the drawn run starts in the index buffer
  std::uint64_t version = 0;
  std::int64_t lastUsedFrame = 0;
};

class GlMeshCache {
 public:
  GlMeshCache() = default;
  ~GlMeshCache();
  GlMeshCache(const GlMeshCache&) = delete;
  GlMeshCache& operator=(const GlMeshCache&) = delete;

  // The uploaded copy, refreshed if the mesh's version moved on; nullptr for an empty mesh.
  const GlMesh* Get(const Mesh& mesh, std::int64_t frame);
  // Frees meshes not drawn for `maxAge` frames (their Mesh objects may be gone).
  void Collect(std::int64_t frame, std::int64_t maxAge);
  std::size_t size() const { return meshes_.size(); }
  // Points the bound vertex array's positions, normals and colours (locations 0, 1, 2) into an
  // uploaded mesh's vertex buffer.
  static void BindVertices(GLuint vbo);

 private:
  std::unordered_map<std::uint64_t, GlMesh> meshes_;
};

}  // namespace cg
