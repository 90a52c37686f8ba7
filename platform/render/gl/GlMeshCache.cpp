// GlMeshCache.cpp -- interleaved position, normal and colour buffers.
#include "platform/render/gl/GlMeshCache.h"

#include <vector>

namespace cg {

namespace {
// Keeps one vertex array, vertex buffer and index buffer per mesh id, filled from the mesh's
// arrays on a miss or a version change. Get stamps the entry it looks up with the frame, and
// Collect frees entries whose stamp has grown too old, so a pointer from Get holds only until its
// entry is collected. The GL context must be current for all of it, the destructor included.
void Free(GlMesh& m) {
  glDeleteVertexArrays(1, &m.vao);
  glDeleteBuffers(1, &m.vbo);
  glDeleteBuffers(1, &m.ibo);
  m = GlMesh();
}
}  // namespace

GlMeshCache::~GlMeshCache() {
  for (auto& [id, m] : meshes_)
    Free(m);
}

const GlMesh* GlMeshCache::Get(const Mesh& mesh, std::int64_t frame) {
  if (mesh.positions.empty() || mesh.indices.empty()) return nullptr;
  GlMesh& g = meshes_[mesh.id()];
  g.lastUsedFrame = frame;
  if (g.vao && g.version == mesh.version()) return &g;
  // Names are made once per entry; a version change refills the same buffers.
  if (!g.vao) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
  }
  std::vector<float> data;
  data.reserve(mesh.positions.size() * 10);
  for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
    Vector3 p = mesh.positions[i];
    // Short or absent normal and colour arrays still give full ten-float vertices.
    Vector3 n = i < mesh.normals.size() ? mesh.normals[i] : Vector3::up();
    Color c = i < mesh.colors.size() ? mesh.colors[i] : Color::white();
    data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, c.r, c.g, c.b, c.a});
  }
  // Indices past the vertex array would read outside the buffer: drop those triangles.
  std::vector<std::uint32_t> indices;
  indices.reserve(mesh.indices.size());
  // Leftover indices that form no whole triangle are ignored: of 7, those at 0 to 5 are read.
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    std::uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
    if (a < mesh.positions.size() && b < mesh.positions.size() && c < mesh.positions.size())
      indices.insert(indices.end(), {a, b, c});
  }
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
               GL_STATIC_DRAW);
  // The vertex array records this binding, so it must be bound by now.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  BindVertices(g.vbo);
  glBindVertexArray(0);
  g.indexCount = static_cast<GLsizei>(indices.size());
  g.version = mesh.version();
  return g.indexCount > 0 ? &g : nullptr;
}

void GlMeshCache::BindVertices(GLuint vbo) {
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  // 40 bytes a vertex: position at byte 0, normal at 12, colour at 24.
  const GLsizei stride = 10 * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(6 * sizeof(float)));
}

void GlMeshCache::Collect(std::int64_t frame, std::int64_t maxAge) {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    // With maxAge 60, a mesh last fetched in frame 100 stays through frame 160 and goes in 161.
    if (frame - it->second.lastUsedFrame > maxAge) {
      Free(it->second);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace cg
