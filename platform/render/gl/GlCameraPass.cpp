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
#include "platform/render/Frustum.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Sky.h"
#include "platform/render/gl/GlRendererImpl.h"

namespace cg {

namespace {

// The detail map repeats every 1 / kDetailScale metres (12.5 m) on the ground.
constexpr float kDetailScale = 0.08f;
// Without a light the scene is shown evenly in this ambient grey.
constexpr float kAmbientWithoutLight = 0.8f;

// A see-through mesh kept for the second, sorted pass.
struct DrawItem {
  const MeshRenderer* renderer;
  const Mesh* mesh;
  Matrix4x4 model;
  Quaternion rotation;
  Vector3 scale;
  float distance;
  bool receives;  // a shadow: it wants one and lies where the shadow map reaches
  Sphere bounds;
};

// Where a sphere may cover the view, in normalised device coordinates (x0, y0, x1, y1): the
// whole view when it reaches behind the camera.
std::array<float, 4> ScreenBox(const Sphere& s, const Matrix4x4& vp) {
  std::array<float, 4> box = {1e30f, 1e30f, -1e30f, -1e30f};
  for (int corner = 0; corner < 8; ++corner) {
    const Vector3 p =
        s.centre + Vector3(corner & 1 ? s.radius : -s.radius, corner & 2 ? s.radius : -s.radius,
                           corner & 4 ? s.radius : -s.radius);
    const float w = vp(3, 0) * p.x + vp(3, 1) * p.y + vp(3, 2) * p.z + vp(3, 3);
    if (w <= 1e-4f) return {-1, -1, 1, 1};
    const float x = (vp(0, 0) * p.x + vp(0, 1) * p.y + vp(0, 2) * p.z + vp(0, 3)) / w;
    const float y = (vp(1, 0) * p.x + vp(1, 1) * p.y + vp(1, 2) * p.z + vp(1, 3)) / w;
    box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x), std::max(box[3], y)};
  }
  return box;
}

// Orders see-through meshes (sorted far to near) into runs of equal meshes, so each run is one
// draw: a mesh joins the last run of its kind unless something drawn after that run may cover
// the same pixels, since only overlapping see-through meshes need their far-to-near order.
void BatchSeeThrough(std::vector<DrawItem>& items, const Matrix4x4& vp) {
  struct Run {
    const Mesh* mesh;
    bool emissive, receives, mirrored;
    std::vector<std::size_t> members;
  };
  std::vector<Run> runs;
  std::vector<std::array<float, 4>> boxes(items.size());
  auto overlap = [](const std::array<float, 4>& a, const std::array<float, 4>& b) {
    return a[0] <= b[2] && b[0] <= a[2] && a[1] <= b[3] && b[1] <= a[3];
  };
  for (std::size_t i = 0; i < items.size(); ++i) {
    const DrawItem& d = items[i];
    boxes[i] = ScreenBox(d.bounds, vp);
    const bool mirrored = d.scale.x * d.scale.y * d.scale.z < 0.0f;
    const bool emissive = d.renderer->emissive;
    const bool receives = d.receives && !emissive;
    std::size_t join = runs.size();
    for (std::size_t r = runs.size(); r-- > 0;) {
      const Run& run = runs[r];
      if (run.mesh == d.mesh && run.emissive == emissive && run.receives == receives &&
          run.mirrored == mirrored) {
        join = r;
        break;
      }
    }
    // Joining run `join` draws this mesh before everything in the runs after it.
    for (std::size_t r = join + 1; r < runs.size() && join < runs.size(); ++r)
      for (std::size_t m : runs[r].members)
        if (overlap(boxes[m], boxes[i])) {
          join = runs.size();
          break;
        }
    if (join == runs.size()) runs.push_back({d.mesh, emissive, receives, mirrored, {}});
    runs[join].members.push_back(i);
  }
  std::vector<DrawItem> ordered;
  ordered.reserve(items.size());
  for (const Run& run : runs)
    for (std::size_t m : run.members)
      ordered.push_back(items[m]);
  items = std::move(ordered);
}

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
  const Color rim = skySettings ? skySettings->rimColor : Color(0, 0, 0, 0);
  u.rimColor = Vector3(rim.r * rim.a, rim.g * rim.a, rim.b * rim.a);
  const bool rimLit = u.rimColor.sqrMagnitude() > 0.0f;
  litCameraFeatures = (fog.on ? GlShaders::kLitFog : 0u) |
                      (QualitySettings::pixelLightCount() > 0 ? 0u : GlShaders::kLitVertexLight) |
                      (rimLit ? GlShaders::kLitRim : 0u);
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
  if (features & kLitUnlit)
    features &= ~(kLitShadowHard | kLitShadowSoft | kLitVertexLight | kLitRim);
  // The ground lies under the sky, not against it: no rim.
  if (features & kLitDetail) features &= ~kLitRim;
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
  p.Set("uRimColor", u.rimColor);
  return &p;
}

bool GlRenderer::Impl::ReceivesShadow(const MeshRenderer& r, const Sphere& bounds) const {
  return r.receiveShadows && shadowFeatures != 0 && shadowBox && shadowBox->Intersects(bounds);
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
  const Frustum seen(vp);
  SetupLit(cam, vp);

  // Terrain.
  timed.emplace(timer, RenderPass::Terrain);
  for (Terrain* t : drawn.terrains)
    QueueTerrain(*t, seen);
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
    const Sphere bounds = Frustum::BoundingSphere(m.boundsMin, m.boundsMax, model, scale);
    if (!seen.Intersects(bounds)) {
      ++stats.meshesCulled;
      continue;
    }
    const bool receives = ReceivesShadow(*r, bounds);
    if (r->color.a < gl::kOpaqueAlpha) {
      transparent.push_back(
          {r, &m, model, rot, scale, Vector3::Distance(bounds.centre, camPos), receives, bounds});
      continue;
    }
    const GlMesh* g = meshes.Get(m, frame);
    if (!g) continue;
    Queue(g, model, rot, scale, r->color, r->emissive, receives);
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
    BatchSeeThrough(transparent, vp);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const DrawItem& d : transparent) {
      const GlMesh* g = meshes.Get(*d.mesh, frame);
      if (!g) continue;
      Queue(g, d.model, d.rotation, d.scale, d.renderer->color, d.renderer->emissive, d.receives);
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
