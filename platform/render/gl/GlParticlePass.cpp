// GlParticlePass.cpp -- particles as camera-facing quads, one instance each: blended ones sorted
// far to near, then additive ones (whose order does not matter).
#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/gl/GlRendererImpl.h"

namespace cg {

namespace {

// A particle instance (gl::kParticleFloats) is read at attribute locations 1, 2 and 3 of the
// particle shader; location 0 is the shared quad's corner.
using gl::kParticleFloats;
constexpr int kParticleColorOffset = 4;
constexpr int kParticleRotationOffset = 8;
// Blended particles are lit like a surface facing the light part way: the ambient sky plus this
// share of the sun.
constexpr float kSunShare = 0.6f;

}  // namespace

void GlRenderer::Impl::InitParticles() {
  glGenVertexArrays(1, &particleVao);
  glGenBuffers(1, &particleQuad);
  glGenBuffers(1, &particleInstances);
  glBindVertexArray(particleVao);
  const float quad[8] = {-1, -1, 1, -1, -1, 1, 1, 1};  // a triangle strip
  glBindBuffer(GL_ARRAY_BUFFER, particleQuad);
  glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), reinterpret_cast<void*>(0));
  glBindBuffer(GL_ARRAY_BUFFER, particleInstances);
  const GLsizei pstride = kParticleFloats * sizeof(float);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, pstride, reinterpret_cast<void*>(0));
  glVertexAttribDivisor(1, 1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, pstride,
                        reinterpret_cast<void*>(kParticleColorOffset * sizeof(float)));
  glVertexAttribDivisor(2, 1);
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, pstride,
                        reinterpret_cast<void*>(kParticleRotationOffset * sizeof(float)));
  glVertexAttribDivisor(3, 1);
}

void GlRenderer::Impl::DrawParticles(const Camera& cam, const Matrix4x4& vp) {
  if (drawn.particles.empty()) return;
  const Transform& ct = cam.transform();
  Vector3 camPos = ct.position();
  Vector3 fwd = ct.forward();
  // No cap here: all the systems together hold no more than ParticleSystem::kMaxLiveParticles.
  blendedQuads.clear();
  additiveQuads.clear();
  int total = 0;
  for (ParticleSystem* ps : drawn.particles) {
    const bool local = !ps->simulateInWorldSpace;
    // A system in its own space is placed by its world matrix, as a mesh is, once for all its
    // particles.
    Matrix4x4 toWorld = Matrix4x4::identity();
    if (local) {
      const Transform& t = ps->transform();
      toWorld = Matrix4x4::TRS(t.position(), t.rotation(), t.lossyScale());
    }
    for (const Particle& p : ps->particles()) {
      const Vector3 w = local ? toWorld.MultiplyPoint3x4(p.position) : p.position;
      const float size = ps->SizeOf(p);
      const float depth = Vector3::Dot(w - camPos, fwd);
      if (depth < -size) continue;
      const Color c = ps->ColorOf(p);
      (ps->additive ? additiveQuads : blendedQuads)
          .push_back({depth, {w.x, w.y, w.z, size, c.r, c.g, c.b, c.a, p.rotation}});
      ++total;
    }
  }
  stats.particles += total;
  if (total == 0) return;
  std::sort(blendedQuads.begin(), blendedQuads.end(),
            [](const ParticleQuad& a, const ParticleQuad& b) { return a.depth > b.depth; });
  particle.Use();
  particle.Set("uViewProj", vp);
  particle.Set("uCamRight", ct.right());
  particle.Set("uCamUp", ct.up());
  {
    Color amb = light ? light->ambientColor : Color(1, 1, 1, 1);
    Color lc = light ? light->color : Color(0, 0, 0, 1);
    float li = light ? light->intensity * kSunShare : 0.0f;
    auto lit = [](float a, float l) { return std::min(1.0f, a + l); };
    particle.Set("uLitTint",
                 Vector3(lit(amb.r, lc.r * li), lit(amb.g, lc.g * li), lit(amb.b, lc.b * li)));
  }
  SetFog(particle, cam);
  glBindVertexArray(particleVao);
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  auto batch = [&](const std::vector<ParticleQuad>& list, bool add) {
    if (list.empty()) return;
    scratch.clear();
    scratch.reserve(list.size() * kParticleFloats);
    for (const ParticleQuad& in : list)
      scratch.insert(scratch.end(), in.data.begin(), in.data.end());
    glBindBuffer(GL_ARRAY_BUFFER, particleInstances);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch.size() * sizeof(float)),
                 scratch.data(), GL_STREAM_DRAW);
    particle.Set("uAdditive", add ? 1 : 0);
    if (add)
      glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    else
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(list.size()));
    CountDraw();
  };
  batch(blendedQuads, false);
  batch(additiveQuads, true);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
}

}  // namespace cg
