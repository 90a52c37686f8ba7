// GlCameraPass.cpp -- one camera's picture: clear, terrain, opaque meshes (culled against the
// view, batched by mesh), the sky behind them, world lines, see-through meshes far to near, then
// particles.
#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/gl/GlRendererImpl.h"

namespace cg {

namespace {

// The detail map repeats every 1 / kDetailScale metres (12.5 m) on the ground.
constexpr float kDetailScale = 0.08f;
// Without a light the scene is shown evenly in this ambient grey.
constexpr float kAmbientWithoutLight = 0.8f;

struct Plane {
  Vector3 n;
  float d;
};

// The six planes of a view-projection matrix, normals pointing inwards.
std::array<Plane, 6> FrustumPlanes(const Matrix4x4& m) {
  std::array<Plane, 6> p;
  auto row = [&](int r) { return std::array<float, 4>{m(r, 0), m(r, 1), m(r, 2), m(r, 3)}; };
  auto r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  auto make = [](std::array<float, 4> a, std::array<float, 4> b, float s) {
    Vector3 n(a[0] + s * b[0], a[1] + s * b[1], a[2] + s * b[2]);
    float d = a[3] + s * b[3];
    float len = n.magnitude();
    return len > 0 ? Plane{n / len, d / len} : Plane{n, d};
  };
  p[0] = make(r3, r0, 1);
  p[1] = make(r3, r0, -1);
  p[2] = make(r3, r1, 1);
  p[3] = make(r3, r1, -1);
  p[4] = make(r3, r2, 1);
  p[5] = make(r3, r2, -1);
  return p;
}

bool SphereVisible(const std::array<Plane, 6>& planes, Vector3 c, float r) {
  for (const auto& p : planes)
    if (Vector3::Dot(p.n, c) + p.d < -r) return false;
  return true;
}

// A see-through mesh kept for the second, sorted pass.
struct DrawItem {
  const MeshRenderer* renderer;
  const Mesh* mesh;
  Matrix4x4 model;
  Quaternion rotation;
  Vector3 scale;
  float distance;
};

}  // namespace

void GlRenderer::Impl::SetupLit(const Camera& cam, const Matrix4x4& vp) {
  LitUniforms& u = litUniforms;
  u.viewProj = vp;
  u.lightViewProj = lightViewProj;
  u.lightDir = light ? light->direction().normalized() : gl::DefaultSunDirection();
  Color lc = light ? light->color : Color(0, 0, 0, 1);
  float li = light ? light->intensity : 0.0f;
  Color amb = light ? light->ambientColor
                    : Color(kAmbientWithoutLight, kAmbientWithoutLight, kAmbientWithoutLight, 1.0f);
  u.lightColor = Vector3(lc.r * li, lc.g * li, lc.b * li);
  u.ambient = Vector3(amb.r, amb.g, amb.b);
  u.shadowStrength = light ? light->shadowStrength : 0.0f;
  u.shadowTexel =
      Vector2(1.0f / static_cast<float>(shadowSize), 1.0f / static_cast<float>(shadowSize));
  Fog fog = FogFor(cam);
  u.cameraPos = cam.transform().position();
  u.fogColor = fog.color;
  u.fogRange = fog.range;
  litCameraFeatures = (fog.on ? GlShaders::kLitFog : 0u) |
                      (QualitySettings::pixelLightCount() > 0 ? 0u : GlShaders::kLitVertexLight);
  ++litSerial;
  glActiveTexture(GL_TEXTURE0 + gl::kShadowMapUnit);
  glBindTexture(GL_TEXTURE_2D, shadowTex);
  glActiveTexture(GL_TEXTURE0 + gl::kDetailUnit);
  glBindTexture(GL_TEXTURE_2D, detailTex);
  glActiveTexture(GL_TEXTURE0 + gl::kFontUnit);
}

GlProgram* GlRenderer::Impl::UseLit(unsigned features) {
  using namespace GlShaders;
  features |= litCameraFeatures;
  // Emissive draws take neither light nor shadow; the filtered comparison replaces the single.
  if (features & kLitUnlit) features &= ~(kLitShadowHard | kLitShadowSoft | kLitVertexLight);
  if (features & kLitShadowSoft) features &= ~kLitShadowHard;
  std::unique_ptr<GlProgram>& program = litPrograms[features];
  if (!program) {
    if (litFailed[features]) return nullptr;
    std::string why;
    program = std::make_unique<GlProgram>();
    if (!program->Build(shaderHeader + LitDefines(features), kLitVertex, kLitFragment, &why)) {
      Log::Error("Renderer: lit shader " + std::to_string(features) + " does not build: " + why);
      litFailed[features] = true;
      program.reset();
      return nullptr;
    }
  }
  GlProgram& p = *program;
  p.Use();
  if (litApplied[features] == litSerial) return &p;
  litApplied[features] = litSerial;
  const LitUniforms& u = litUniforms;
  p.Set("uViewProj", u.viewProj);
  p.Set("uLightViewProj", u.lightViewProj);
  p.Set("uLightDir", u.lightDir);
  p.Set("uLightColor", u.lightColor);
  p.Set("uAmbient", u.ambient);
  p.Set("uShadowStrength", u.shadowStrength);
  p.Set("uShadowTexel", u.shadowTexel);
  p.Set("uShadowMap", gl::kShadowMapUnit);
  p.Set("uDetail", gl::kDetailUnit);
  p.Set("uDetailScale", kDetailScale);
  p.Set("uCameraPos", u.cameraPos);
  p.Set("uFogColor", u.fogColor);
  p.Set("uFogRange", u.fogRange);
  return &p;
}

void GlRenderer::Impl::DrawCamera(const Camera& cam) {
  ++stats.cameras;
  Matrix4x4 view = cam.worldToCameraMatrix();
  Matrix4x4 proj = cam.projectionMatrix();
  Matrix4x4 vp = proj * view;
  Vector3 camPos = cam.transform().position();

  std::optional<GlPassTimer::Scope> timed;
  switch (cam.clearFlags) {
    case CameraClearFlags::Skybox:
    case CameraClearFlags::SolidColor:
      glClearColor(cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClearFlags::Depth:
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClearFlags::Nothing:
      break;
  }

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  auto planes = FrustumPlanes(vp);
  SetupLit(cam, vp);

  // Terrain.
  timed.emplace(timer, RenderPass::Terrain);
  for (Terrain* t : drawn.terrains) {
    const GlMesh* g = meshes.Get(*TerrainMeshFor(*t), frame);
    if (!g) continue;
    Queue(g, Matrix4x4::Translate(t->transform().position()), Quaternion::identity(),
          Vector3::one(), Color::white(), false, true);
  }
  Flush(nullptr, false, GlShaders::kLitDetail);

  // Opaque meshes, and the see-through ones kept for later.
  timed.emplace(timer, RenderPass::Opaque);
  std::vector<DrawItem> transparent;
  for (MeshRenderer* r : drawn.meshRenderers) {
    const Mesh& m = *r->mesh;
    const Transform& t = r->transform();
    Vector3 pos = t.position();
    Quaternion rot = t.rotation();
    Vector3 scale = t.lossyScale();
    Matrix4x4 model = Matrix4x4::TRS(pos, rot, scale);
    Vector3 centre = model.MultiplyPoint3x4((m.boundsMin + m.boundsMax) * 0.5f);
    float maxScale = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    float radius = (m.boundsMax - m.boundsMin).magnitude() * 0.5f * maxScale;
    if (!SphereVisible(planes, centre, radius)) {
      ++stats.meshesCulled;
      continue;
    }
    if (r->color.a < gl::kOpaqueAlpha) {
      transparent.push_back({r, &m, model, rot, scale, Vector3::Distance(centre, camPos)});
      continue;
    }
    const GlMesh* g = meshes.Get(m, frame);
    if (!g) continue;
    Queue(g, model, rot, scale, r->color, r->emissive, r->receiveShadows);
    ++stats.meshesDrawn;
  }
  Flush(nullptr, true);

  // The sky after the opaque meshes, behind them: it shades only what they left uncovered.
  if (cam.clearFlags == CameraClearFlags::Skybox) {
    timed.emplace(timer, RenderPass::Sky);
    DrawSky(cam, proj);
  }

  // World-space line strips.
  timed.emplace(timer, RenderPass::WorldLines);
  DrawLines(&cam, vp, false);

  // See-through meshes, far to near.
  timed.emplace(timer, RenderPass::SeeThrough);
  if (!transparent.empty()) {
    std::sort(transparent.begin(), transparent.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const DrawItem& d : transparent) {
      const GlMesh* g = meshes.Get(*d.mesh, frame);
      if (!g) continue;
      Queue(g, d.model, d.rotation, d.scale, d.renderer->color, d.renderer->emissive,
            d.renderer->receiveShadows);
      ++stats.meshesDrawn;
    }
    Flush(nullptr, false);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }

  timed.emplace(timer, RenderPass::Particles);
  DrawParticles(cam, vp);
}

}  // namespace cg
