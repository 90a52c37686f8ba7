// GlRenderer.cpp -- the frame in order: shadows, cameras, screen lines, UI and the final blit;
// start-up of the programs and shared buffers, and the window's read-back for screenshots.
// The passes live beside this file (GlRendererImpl.h lists them).
#include "platform/render/gl/GlRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/gl/GlRendererImpl.h"
#include "platform/render/gl/GlShaders.h"

namespace cg {

namespace {

constexpr GLenum kMaxAnisotropyMax = 0x84FF;  // GL_MAX_TEXTURE_MAX_ANISOTROPY(_EXT)
// GPU copies of meshes and terrains not drawn for this many frames (ten seconds at 60 Hz) are
// freed: long enough that an object hidden for a moment is not uploaded again.
constexpr std::int64_t kUnusedFramesKept = 600;

}  // namespace

GlRenderer::GlRenderer() : impl_(std::make_unique<Impl>()) {}

GlRenderer::~GlRenderer() = default;

GlRenderer::Impl::~Impl() {
  GLuint textures[3] = {shadowTex, detailTex, fontTex};
  glDeleteTextures(3, textures);
  for (auto& [name, t] : sprites)
    glDeleteTextures(1, &t.id);
  glDeleteFramebuffers(1, &shadowFbo);
  GLuint vaos[4] = {emptyVao, lineVao, particleVao, uiVao};
  glDeleteVertexArrays(4, vaos);
  GLuint buffers[6] = {lineVbo, particleQuad, particleInstances, uiVbo, uiIbo, instanceVbo};
  glDeleteBuffers(6, buffers);
}

const RenderStats& GlRenderer::stats() const {
  return impl_->stats;
}

void GlRenderer::SetPassTiming(bool on) {
  impl_->timer.SetEnabled(on);
}

bool GlRenderer::Init(bool gles, std::string* error) {
  impl_->gles = gles;
  return impl_->Init(error);
}

bool GlRenderer::Impl::Init(std::string* error) {
  std::string_view header = GlShaders::Header(gles);
  shaderHeader = header;
  const std::string starry = shaderHeader + "#define STARS\n";
  struct Build {
    GlProgram* program;
    std::string_view header;
    const char* vs;
    const char* fs;
    const char* name;
  } builds[] = {
      {&shadow, header, GlShaders::kShadowVertex, GlShaders::kShadowFragment, "shadow"},
      {&sky, header, GlShaders::kSkyVertex, GlShaders::kSkyFragment, "sky"},
      {&skyStars, starry, GlShaders::kSkyVertex, GlShaders::kSkyFragment, "starry sky"},
      {&color, header, GlShaders::kColorVertex, GlShaders::kColorFragment, "color"},
      {&particle, header, GlShaders::kParticleVertex, GlShaders::kParticleFragment, "particle"},
      {&ui, header, GlShaders::kUiVertex, GlShaders::kUiFragment, "ui"},
  };
  for (const auto& b : builds) {
    std::string why;
    if (!b.program->Build(b.header, b.vs, b.fs, &why)) {
      if (error) *error = std::string(b.name) + " " + why;
      return false;
    }
  }
  timer.Init(gles);
  // The lit variants compile when first drawn; the fullest ones now, so a fault in the shared
  // source shows at start-up.
  for (unsigned features : {GlShaders::kLitShadowSoft | GlShaders::kLitDetail | GlShaders::kLitFog,
                            GlShaders::kLitShadowHard | GlShaders::kLitVertexLight,
                            GlShaders::kLitUnlit | GlShaders::kLitFog}) {
    std::string why;
    auto program = std::make_unique<GlProgram>();
    if (!program->Build(shaderHeader + GlShaders::LitDefines(features), GlShaders::kLitVertex,
                        GlShaders::kLitFragment, &why)) {
      if (error) *error = "lit " + why;
      return false;
    }
    litPrograms[features] = std::move(program);
  }
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  anisotropySupported = epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") ||
                        epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic");
  if (anisotropySupported) glGetFloatv(kMaxAnisotropyMax, &maxAnisotropy);
  Log::Info(std::string("Renderer: ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) +
            ", " + reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  // Mesa's software rasteriser takes seconds per frame for anisotropic lookups under MSAA.
  std::string name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  if (name.find("llvmpipe") != std::string::npos || name.find("softpipe") != std::string::npos) {
    anisotropySupported = false;
    Log::Info("Software renderer (" + name + "): anisotropic filtering left off");
  }

  // The sky's full-screen triangle needs no vertices, but core GL wants a vertex array bound.
  glGenVertexArrays(1, &emptyVao);
  glGenBuffers(1, &instanceVbo);
  InitLines();
  InitParticles();
  InitUi();
  glBindVertexArray(0);
  InitShadowMap();
  InitDetailTexture();
  while (glGetError() != GL_NO_ERROR) {
  }
  return true;
}

void GlRenderer::Render(Scene* scene, int drawableWidth, int drawableHeight) {
  Impl& s = *impl_;
  float aniso = s.stats.anisotropy;
  s.stats = RenderStats();
  s.stats.anisotropy = aniso;
  ++s.frame;
  if (drawableWidth <= 0 || drawableHeight <= 0) return;
  s.timer.BeginFrame();
  // The render resolution is the screen's (which the game may scale down), times the quality's
  // scale.
  float scale = QualitySettings::resolutionScale();
  int rw = std::max(1, static_cast<int>(static_cast<float>(std::max(1, Screen::width())) * scale));
  int rh = std::max(1, static_cast<int>(static_cast<float>(std::max(1, Screen::height())) * scale));
  int samples = std::min(QualitySettings::antiAliasing(), s.maxSamples);
  if (samples < 2) samples = 0;
  if (!s.target.Ensure(rw, rh, samples) && !s.target.Ensure(rw, rh, 0)) return;
  s.stats.renderWidth = s.target.width();
  s.stats.renderHeight = s.target.height();
  s.stats.msaaSamples = s.target.samples();

  glFrontFace(GL_CW);  // meshes are wound clockwise seen from the front
  glCullFace(GL_BACK);
  glEnable(GL_CULL_FACE);
  s.ApplyTextureQuality();
  s.target.BindForDrawing();
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  if (scene) {
    // In hierarchy order, kept from the last frame unless the tree changed shape.
    s.drawn.Gather(*scene);
    s.light = s.drawn.light;
    s.skySettings = s.drawn.sky;
    if (!s.drawn.cameras.empty()) {
      // Shadows follow the main camera: the one marked so, else the last drawn.
      const Camera* main = s.drawn.cameras.back();
      for (Camera* c : s.drawn.cameras)
        if (c->isMainCamera) main = c;
      {
        GlPassTimer::Scope timed(s.timer, RenderPass::Shadows);
        s.ShadowPass(*main);
      }
      s.target.BindForDrawing();
      for (Camera* c : s.drawn.cameras)
        s.DrawCamera(*c);
    }
    float sw = static_cast<float>(std::max(1, Screen::width())),
          sh = static_cast<float>(std::max(1, Screen::height()));
    GlPassTimer::Scope timed(s.timer, RenderPass::Overlay);
    s.DrawLines(nullptr, Matrix4x4::Orthographic(0, sw, 0, sh, -1, 1), true);
    s.DrawUi(*scene);
  }
  {
    GlPassTimer::Scope timed(s.timer, RenderPass::Present);
    s.target.ResolveTo(0, drawableWidth, drawableHeight);
  }
  glBindVertexArray(0);
  s.timer.EndFrame(s.stats);

  s.meshes.Collect(s.frame, kUnusedFramesKept);
  s.CollectTerrainMeshes(kUnusedFramesKept);
}

bool GlRenderer::ReadWindowPixels(int width, int height, std::vector<std::uint8_t>* rgba) const {
  if (width <= 0 || height <= 0 || !rgba) return false;
  rgba->assign(static_cast<std::size_t>(width) * height * 4, 0);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  std::vector<std::uint8_t> bottomUp(rgba->size());
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  if (glGetError() != GL_NO_ERROR) return false;
  std::size_t stride = static_cast<std::size_t>(width) * 4;
  for (int y = 0; y < height; ++y)
    std::copy_n(bottomUp.data() + static_cast<std::size_t>(height - 1 - y) * stride, stride,
                rgba->data() + static_cast<std::size_t>(y) * stride);
  for (std::size_t i = 3; i < rgba->size(); i += 4)
    (*rgba)[i] = 255;  // the window is opaque
  return true;
}

}  // namespace cg
