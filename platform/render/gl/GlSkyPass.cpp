// GlSkyPass.cpp -- the sky behind a camera (one full-screen triangle: gradient, clouds, stars at
// night, sun),
// and the fog every world pass takes from the same sky settings.
#include <epoxy/gl.h>

#include <algorithm>

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Shader.h"
#include "platform/render/Sky.h"
#include "platform/render/gl/GlRendererImpl.h"

namespace cg {

namespace {

// Fog starts at most this share of the way to its end, so a far clip nearer than the fog's own
// start still fades distant geometry over a stretch instead of at one depth.
constexpr float kFogStartShare = 0.9f;

Vector3 Rgb(Color c) {
  return Vector3(c.r, c.g, c.b);
}

}  // namespace

GlRenderer::Impl::Fog GlRenderer::Impl::FogFor(const Camera& cam) const {
  Sky defaults;
  const Sky& s = skySettings ? *skySettings : defaults;
  // Fog never ends beyond the far clip, so distant geometry fades instead of popping.
  float end = std::min(s.fogEndDistance, cam.farClipPlane);
  return {s.fog, Rgb(s.fogColor), Vector2(std::min(s.fogStartDistance, end * kFogStartShare), end)};
}

void GlRenderer::Impl::SetFog(GlProgram& p, const Camera& cam) {
  Fog fog = FogFor(cam);
  p.Set("uCameraPos", cam.transform().position());
  p.Set("uFog", fog.on ? 1 : 0);
  p.Set("uFogColor", fog.color);
  p.Set("uFogRange", fog.range);
}

void GlRenderer::Impl::DrawSky(const Camera& cam, const Matrix4x4& proj) {
  Sky defaults;
  const Sky& s = skySettings ? *skySettings : defaults;
  Matrix4x4 viewRot =
      Matrix4x4::LookAlong(Vector3::zero(), cam.transform().rotation().normalized());
  // A day sky spends nothing on stars.
  GlProgram& p = s.starBrightness > 0.0f ? skyStars : sky;
  p.Use();
  p.Set("uInvViewProj", (proj * viewRot).Inverse());
  p.Set("uZenith", Rgb(s.zenithColor));
  p.Set("uHorizon", Rgb(s.horizonColor));
  p.Set("uGround", Rgb(s.groundColor));
  p.Set("uCloudColor", Rgb(s.cloudColor));
  p.Set("uCloudCover", s.cloudCover);
  p.Set("uCloudScale", s.cloudScale);
  p.Set("uStars", s.starBrightness);
  p.Set("uCloudOffset",
        Vector2(Shader::GetGlobalFloat("_SkyShaderUvX"), Shader::GetGlobalFloat("_SkyShaderUvZ")));
  Vector3 sunDir = light ? light->direction().normalized() : gl::DefaultSunDirection();
  Color sc = light ? light->color : Color::white();
  float si = light ? light->intensity : 1.0f;
  p.Set("uSunDir", sunDir);
  p.Set("uSunColor", Vector3(sc.r * si, sc.g * si, sc.b * si));
  // On the far plane, tested against the opaque meshes drawn before it: only the pixels they
  // left at the cleared depth are shaded.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glBindVertexArray(emptyVao);
  Draw(GL_TRIANGLES, 3);  // one triangle that covers the screen
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
}

}  // namespace cg
