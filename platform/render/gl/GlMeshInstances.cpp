// GlMeshInstances.cpp -- mesh instances queued for a pass and drawn instanced: one draw per run
// of equal meshes with equal flags, the per-instance data in one stream buffer.
#include <epoxy/gl.h>

#include <algorithm>
#include <tuple>

#include "platform/render/gl/GlRendererImpl.h"

namespace cg {

namespace {

// Vertex attribute locations of the instance data, after the mesh's own position (0),
// normal (1) and colour (2); they match the lit and shadow vertex shaders.
constexpr int kModelAttrib = 3;   // four columns: 3..6
constexpr int kColorAttrib = 7;   // one vec4
constexpr int kNormalAttrib = 8;  // three columns: 8..10
// Where each part starts in an instance's floats.
constexpr int kInstanceColorOffset = 16;
constexpr int kInstanceNormalOffset = 20;

// Normal matrix (rotation times inverse scale) as nine column-major floats.
std::array<float, 9> NormalMatrix(Quaternion q, Vector3 s) {
  Vector3 inv(s.x != 0 ? 1 / s.x : 0, s.y != 0 ? 1 / s.y : 0, s.z != 0 ? 1 / s.z : 0);
  Vector3 cx = q * Vector3::right() * inv.x, cy = q * Vector3::up() * inv.y,
          cz = q * Vector3::forward() * inv.z;
  return {cx.x, cx.y, cx.z, cy.x, cy.y, cy.z, cz.x, cz.y, cz.z};
}

}  // namespace

void GlRenderer::Impl::Queue(const GlMesh* g, const Matrix4x4& model, Quaternion rot, Vector3 scale,
                             Color c, bool emissive, bool receive) {
  // An emissive mesh takes no light, so no shadow either: it batches whatever it was asked.
  Instance in{g, emissive, receive && !emissive, scale.x * scale.y * scale.z < 0.0f, {}};
  std::copy(model.m.begin(), model.m.end(), in.data.begin());
  in.data[kInstanceColorOffset] = c.r;
  in.data[kInstanceColorOffset + 1] = c.g;
  in.data[kInstanceColorOffset + 2] = c.b;
  in.data[kInstanceColorOffset + 3] = c.a;
  auto nm = NormalMatrix(rot, scale);
  std::copy(nm.begin(), nm.end(), in.data.begin() + kInstanceNormalOffset);
  queued.push_back(in);
}

void GlRenderer::Impl::Flush(GlProgram* fixed, bool group, unsigned features) {
  if (queued.empty()) return;
  auto key = [](const Instance& a) {
    return std::make_tuple(a.mesh, a.emissive, a.receive, a.mirrored);
  };
  if (group)
    std::stable_sort(queued.begin(), queued.end(),
                     [&](const Instance& a, const Instance& b) { return key(a) < key(b); });
  scratch.clear();
  scratch.reserve(queued.size() * gl::kInstanceFloats);
  for (const Instance& in : queued)
    scratch.insert(scratch.end(), in.data.begin(), in.data.end());
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch.size() * sizeof(float)),
               scratch.data(), GL_STREAM_DRAW);
  const GLsizei stride = gl::kInstanceFloats * sizeof(float);
  for (std::size_t first = 0; first < queued.size();) {
    std::size_t end = first + 1;
    while (end < queued.size() && key(queued[end]) == key(queued[first]))
      ++end;
    const Instance& head = queued[first];
    if (fixed) {
      fixed->Use();
    } else if (!UseLit(features | (head.emissive ? GlShaders::kLitUnlit : 0u) |
                       (head.receive ? shadowFeatures : 0u))) {
      first = end;
      continue;
    }
    glBindVertexArray(head.mesh->vao);
    auto at = [&](int floats) {
      return reinterpret_cast<const void*>(
          (first * gl::kInstanceFloats + static_cast<std::size_t>(floats)) * sizeof(float));
    };
    for (int i = 0; i < 4; ++i) {
      glEnableVertexAttribArray(kModelAttrib + i);
      glVertexAttribPointer(kModelAttrib + i, 4, GL_FLOAT, GL_FALSE, stride, at(i * 4));
      glVertexAttribDivisor(kModelAttrib + i, 1);
    }
    glEnableVertexAttribArray(kColorAttrib);
    glVertexAttribPointer(kColorAttrib, 4, GL_FLOAT, GL_FALSE, stride, at(kInstanceColorOffset));
    glVertexAttribDivisor(kColorAttrib, 1);
    for (int i = 0; i < 3; ++i) {
      glEnableVertexAttribArray(kNormalAttrib + i);
      glVertexAttribPointer(kNormalAttrib + i, 3, GL_FLOAT, GL_FALSE, stride,
                            at(kInstanceNormalOffset + i * 3));
      glVertexAttribDivisor(kNormalAttrib + i, 1);
    }
    // A mirroring scale turns the winding around.
    if (head.mirrored) glFrontFace(GL_CCW);
    glDrawElementsInstanced(
        GL_TRIANGLES, head.mesh->indexCount, GL_UNSIGNED_INT,
        reinterpret_cast<const void*>(static_cast<std::size_t>(head.mesh->firstIndex) *
                                      sizeof(std::uint32_t)),
        static_cast<GLsizei>(end - first));
    CountDraw();
    if (head.mirrored) glFrontFace(GL_CW);
    first = end;
  }
  queued.clear();
}

}  // namespace cg
