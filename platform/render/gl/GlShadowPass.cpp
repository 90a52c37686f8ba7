// GlShadowPass.cpp -- the directional light's shadow map: depth from the sun over the part of the
// world in front of the main camera, for the lit pass to compare against.
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "platform/render/Camera.h"
#include "platform/render/Frustum.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/gl/GlRendererImpl.h"

namespace cg {

namespace {

// Map sizes in texels: hard shadows are the cheaper quality, soft ones filter a finer map.
constexpr int kHardShadowMapSize = 1024;
constexpr int kSoftShadowMapSize = 2048;
// Depth bias while drawing the map (slope factor, constant units): enough that lit surfaces do
// not shadow themselves (acne), little enough that shadows stay attached to their casters.
constexpr float kSlopeBias = 2.0f;
constexpr float kConstantBias = 4.0f;
// The shadowed region is a box of this half-size: half the camera's far clip, clamped so a short
// far clip still shadows the ground nearby and a long one does not spread the map's texels thin.
constexpr float kRegionShare = 0.5f;
constexpr float kMinRegionRadius = 20.0f;
constexpr float kMaxRegionRadius = 300.0f;
// Its centre lies this far ahead of the camera, in radii: most of what is seen is in front.
constexpr float kFocusAhead = 0.6f;
// The light's eye stands two radii back from the centre, and its depth range covers four radii,
// so casters behind the region (hills, tall buildings) still cast into it.
constexpr float kEyeBack = 2.0f;
constexpr float kDepthRange = 4.0f;
constexpr float kNearPlane = 0.1f;
// A light closer to vertical than this takes +Z as its up, since +Y would be parallel to it.
constexpr float kVerticalLight = 0.99f;

}  // namespace

void GlRenderer::Impl::InitShadowMap() {
  // A 1 x 1 shadow map stands in until shadows are on, so the sampler always has a depth texture.
  glGenTextures(1, &shadowTex);
  glBindTexture(GL_TEXTURE_2D, shadowTex);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, 1, 1, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
               nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  shadowSize = 1;
  glGenFramebuffers(1, &shadowFbo);
}

void GlRenderer::Impl::ShadowPass(const Camera& cam) {
  shadowFeatures = 0;
  shadowBox.reset();
  stats.shadows = false;
  if (!light || light->shadows == LightShadows::None ||
      QualitySettings::shadows() == ShadowQuality::Disable)
    return;
  bool hard =
      QualitySettings::shadows() == ShadowQuality::HardOnly || light->shadows == LightShadows::Hard;
  shadowFeatures = hard ? GlShaders::kLitShadowHard : GlShaders::kLitShadowSoft;
  int size = hard ? kHardShadowMapSize : kSoftShadowMapSize;
  if (shadowSize != size) {
    glBindTexture(GL_TEXTURE_2D, shadowTex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex, 0);
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      shadowFeatures = 0;
      return;
    }
    shadowSize = size;
  }
  // An orthographic box from the sun over the part of the world in front of the camera.
  const Transform& ct = cam.transform();
  float radius = std::clamp(cam.farClipPlane * kRegionShare, kMinRegionRadius, kMaxRegionRadius);
  Vector3 focus = ct.position() + ct.forward() * (radius * kFocusAhead);
  Vector3 dir = light->direction().normalized();
  if (dir == Vector3::zero()) dir = Vector3::down();
  Quaternion rot = Quaternion::LookRotation(
      dir, std::fabs(dir.y) > kVerticalLight ? Vector3::forward() : Vector3::up());
  Vector3 eye = focus - dir * (radius * kEyeBack);
  lightViewProj =
      Matrix4x4::Orthographic(-radius, radius, -radius, radius, kNearPlane, radius * kDepthRange) *
      Matrix4x4::LookAlong(eye, rot);

  shadowBox.emplace(lightViewProj);

  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
  glViewport(0, 0, shadowSize, shadowSize);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);  // thin plates and wings cast from both sides
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(kSlopeBias, kConstantBias);
  shadow.Use();
  shadow.Set("uLightViewProj", lightViewProj);
  for (MeshRenderer* r : drawn.meshRenderers) {
    if (!r->castShadows || r->color.a < gl::kOpaqueAlpha || r->emissive) continue;
    const Transform& t = r->transform();
    Vector3 scale = t.lossyScale();
    Matrix4x4 model = Matrix4x4::TRS(t.position(), t.rotation(), scale);
    if (!shadowBox->Intersects(
            Frustum::BoundingSphere(r->mesh->boundsMin, r->mesh->boundsMax, model, scale)))
      continue;
    const GlMesh* g = meshes.Get(*r->mesh, frame);
    if (!g) continue;
    // Winding does not matter here (no culling), so mirrored copies batch with the rest.
    Queue(g, model, Quaternion::identity(), Vector3::one(), Color::white(), false, false);
    ++stats.shadowCasters;
  }
  for (Terrain* t : drawn.terrains) {
    if (!t->castShadows) continue;
    if (const GlMesh* g = meshes.Get(*TerrainMeshFor(*t).mesh, frame))
      Queue(g, Matrix4x4::Translate(t->transform().position()), Quaternion::identity(),
            Vector3::one(), Color::white(), false, false);
  }
  Flush(&shadow, true);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glEnable(GL_CULL_FACE);
  stats.shadows = true;
}

}  // namespace cg
