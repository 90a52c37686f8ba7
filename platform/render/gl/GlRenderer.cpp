// GlRenderer.cpp -- the frame: shadows, cameras, sky, geometry, effects, UI and the final blit.
#include "platform/render/gl/GlRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <tuple>
#include <unordered_map>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Shader.h"
#include "platform/render/Sky.h"
#include "platform/render/Terrain.h"
#include "platform/render/TextureLibrary.h"
#include "platform/render/gl/GlMeshCache.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/GlRenderTarget.h"
#include "platform/render/gl/GlShaders.h"
#include "platform/ui/Font.h"
#include "platform/ui/UiDrawList.h"

namespace cg {

namespace {

constexpr GLenum kMaxAnisotropy = 0x84FE;     // GL_TEXTURE_MAX_ANISOTROPY(_EXT)
constexpr GLenum kMaxAnisotropyMax = 0x84FF;  // GL_MAX_TEXTURE_MAX_ANISOTROPY(_EXT)
constexpr int kMaxParticlesPerFrame = 100000;
// Per mesh instance: model matrix (16), colour (4), normal matrix (9).
constexpr int kInstanceFloats = 29;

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

// Normal matrix (rotation times inverse scale) as nine column-major floats.
std::array<float, 9> NormalMatrix(Quaternion q, Vector3 s) {
  Vector3 inv(s.x != 0 ? 1 / s.x : 0, s.y != 0 ? 1 / s.y : 0, s.z != 0 ? 1 / s.z : 0);
  Vector3 cx = q * Vector3::right() * inv.x, cy = q * Vector3::up() * inv.y,
          cz = q * Vector3::forward() * inv.z;
  return {cx.x, cx.y, cx.z, cy.x, cy.y, cy.z, cz.x, cz.y, cz.z};
}

struct SpriteTexture {
  GLuint id = 0;
  std::uint64_t version = 0;
};

struct TerrainMesh {
  Ref<Terrain> owner;
  std::uint64_t version = 0;
  std::shared_ptr<Mesh> mesh;
  std::int64_t lastUsedFrame = 0;
};

struct DrawItem {
  const MeshRenderer* renderer;
  const Mesh* mesh;
  Matrix4x4 model;
  Quaternion rotation;
  Vector3 scale;
  float distance;
};

}  // namespace

struct GlRenderer::Impl {
  bool gles = false;
  GlProgram lit, shadow, sky, color, particle, ui;
  GlMeshCache meshes;
  GlRenderTarget target;
  RenderStats stats;
  std::int64_t frame = 0;
  int maxSamples = 0;
  float maxAnisotropy = 1.0f;
  bool anisotropySupported = false;

  GLuint shadowFbo = 0, shadowTex = 0;
  int shadowSize = 0;
  GLuint detailTex = 0;
  int detailLevels = 1;
  int appliedMipLimit = -1;
  float appliedAniso = -1.0f;

  GLuint emptyVao = 0;
  GLuint lineVao = 0, lineVbo = 0;
  GLuint particleVao = 0, particleQuad = 0, particleInstances = 0;
  GLuint uiVao = 0, uiVbo = 0, uiIbo = 0;
  GLuint fontTex = 0;
  std::uint64_t fontVersion = 0;
  int fontW = 0, fontH = 0;
  std::unordered_map<std::string, SpriteTexture> sprites;
  std::unordered_map<const Terrain*, TerrainMesh> terrainMeshes;

  std::vector<float> scratch;
  std::vector<std::uint32_t> scratchIndices;

  // Mesh instances queued for one pass; equal meshes with equal flags become one draw.
  struct Instance {
    const GlMesh* mesh;
    bool emissive, receive, mirrored;
    std::array<float, kInstanceFloats> data;
  };
  std::vector<Instance> queued;
  GLuint instanceVbo = 0;

  // Scene contents gathered once per frame.
  std::vector<Camera*> cameras;
  std::vector<MeshRenderer*> renderers;
  std::vector<Terrain*> terrains;
  std::vector<LineRenderer*> lines;
  std::vector<ParticleSystem*> particles;
  Light* light = nullptr;
  Sky* skySettings = nullptr;
  Matrix4x4 lightViewProj;
  int shadowMode = 0;

  void Queue(const GlMesh* g, const Matrix4x4& model, Quaternion rot, Vector3 scale, Color c,
             bool emissive, bool receive) {
    Instance in{g, emissive, receive, scale.x * scale.y * scale.z < 0.0f, {}};
    std::copy(model.m.begin(), model.m.end(), in.data.begin());
    in.data[16] = c.r, in.data[17] = c.g, in.data[18] = c.b, in.data[19] = c.a;
    auto nm = NormalMatrix(rot, scale);
    std::copy(nm.begin(), nm.end(), in.data.begin() + 20);
    queued.push_back(in);
  }
  // Draws the queue with `program` (lit or shadow); `group` sorts equal meshes together,
  // otherwise the queue's order is kept (see-through meshes, far to near).
  void Flush(GlProgram& program, bool group);
  void Draw(GLenum mode, GLsizei count, GLenum type = 0, const void* offset = nullptr) {
    if (type)
      glDrawElements(mode, count, type, offset);
    else
      glDrawArrays(mode, 0, count);
    ++stats.drawCalls;
  }

  bool Init(std::string* error);
  void Gather(Scene& scene);
  const Mesh* TerrainMeshFor(Terrain& t);
  void ApplyTextureQuality();
  void ShadowPass(const Camera& cam);
  void DrawCamera(const Camera& cam);
  void DrawSky(const Camera& cam, const Matrix4x4& proj);
  void SetupLit(const Camera& cam, const Matrix4x4& vp);
  void DrawLines(const Camera* cam, const Matrix4x4& vp, bool overlay);
  void DrawParticles(const Camera& cam, const Matrix4x4& vp);
  void DrawUi(Scene& scene);
  void SetFog(GlProgram& p, const Camera& cam);
  GLuint SpriteFor(const std::string& name);
};

GlRenderer::GlRenderer() : impl_(std::make_unique<Impl>()) {}

GlRenderer::~GlRenderer() {
  Impl& s = *impl_;
  GLuint textures[3] = {s.shadowTex, s.detailTex, s.fontTex};
  glDeleteTextures(3, textures);
  for (auto& [name, t] : s.sprites)
    glDeleteTextures(1, &t.id);
  glDeleteFramebuffers(1, &s.shadowFbo);
  GLuint vaos[4] = {s.emptyVao, s.lineVao, s.particleVao, s.uiVao};
  glDeleteVertexArrays(4, vaos);
  GLuint buffers[6] = {s.lineVbo, s.particleQuad, s.particleInstances,
                       s.uiVbo,   s.uiIbo,        s.instanceVbo};
  glDeleteBuffers(6, buffers);
}

const RenderStats& GlRenderer::stats() const {
  return impl_->stats;
}

bool GlRenderer::Init(bool gles, std::string* error) {
  impl_->gles = gles;
  return impl_->Init(error);
}

bool GlRenderer::Impl::Init(std::string* error) {
  std::string_view header = GlShaders::Header(gles);
  struct Build {
    GlProgram* program;
    const char* vs;
    const char* fs;
    const char* name;
  } builds[] = {
      {&lit, GlShaders::kLitVertex, GlShaders::kLitFragment, "lit"},
      {&shadow, GlShaders::kShadowVertex, GlShaders::kShadowFragment, "shadow"},
      {&sky, GlShaders::kSkyVertex, GlShaders::kSkyFragment, "sky"},
      {&color, GlShaders::kColorVertex, GlShaders::kColorFragment, "color"},
      {&particle, GlShaders::kParticleVertex, GlShaders::kParticleFragment, "particle"},
      {&ui, GlShaders::kUiVertex, GlShaders::kUiFragment, "ui"},
  };
  for (const auto& b : builds) {
    std::string why;
    if (!b.program->Build(header, b.vs, b.fs, &why)) {
      if (error) *error = std::string(b.name) + " " + why;
      return false;
    }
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

  glGenVertexArrays(1, &emptyVao);
  glGenBuffers(1, &instanceVbo);

  // Line ribbons: position + colour.
  glGenVertexArrays(1, &lineVao);
  glGenBuffers(1, &lineVbo);
  glBindVertexArray(lineVao);
  glBindBuffer(GL_ARRAY_BUFFER, lineVbo);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 7 * sizeof(float), reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 7 * sizeof(float),
                        reinterpret_cast<void*>(3 * sizeof(float)));

  // Particles: one quad, instanced.
  glGenVertexArrays(1, &particleVao);
  glGenBuffers(1, &particleQuad);
  glGenBuffers(1, &particleInstances);
  glBindVertexArray(particleVao);
  const float quad[8] = {-1, -1, 1, -1, -1, 1, 1, 1};
  glBindBuffer(GL_ARRAY_BUFFER, particleQuad);
  glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), reinterpret_cast<void*>(0));
  glBindBuffer(GL_ARRAY_BUFFER, particleInstances);
  const GLsizei pstride = 9 * sizeof(float);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, pstride, reinterpret_cast<void*>(0));
  glVertexAttribDivisor(1, 1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, pstride,
                        reinterpret_cast<void*>(4 * sizeof(float)));
  glVertexAttribDivisor(2, 1);
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, pstride,
                        reinterpret_cast<void*>(8 * sizeof(float)));
  glVertexAttribDivisor(3, 1);

  // UI quads: position, uv, colour, mode.
  glGenVertexArrays(1, &uiVao);
  glGenBuffers(1, &uiVbo);
  glGenBuffers(1, &uiIbo);
  glBindVertexArray(uiVao);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo);
  const GLsizei ustride = 9 * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, ustride, reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, ustride,
                        reinterpret_cast<void*>(2 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, ustride,
                        reinterpret_cast<void*>(4 * sizeof(float)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, ustride,
                        reinterpret_cast<void*>(8 * sizeof(float)));
  glBindVertexArray(0);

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

  // The ground's detail map: mipmapped noise, so anisotropy and the mip limit show on it.
  const int n = 256;
  std::vector<std::uint8_t> noise(static_cast<std::size_t>(n) * n);
  std::uint32_t h = 12345;
  std::vector<float> coarse(32 * 32);
  for (float& c : coarse) {
    h = h * 1664525u + 1013904223u;
    c = static_cast<float>(h >> 8) / static_cast<float>(1u << 24);
  }
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      h = h * 1664525u + 1013904223u;
      float fine = static_cast<float>(h >> 8) / static_cast<float>(1u << 24);
      float cx = x / 8.0f, cy = y / 8.0f;
      int x0 = static_cast<int>(cx) % 32, y0 = static_cast<int>(cy) % 32;
      int x1 = (x0 + 1) % 32, y1 = (y0 + 1) % 32;
      float tx = cx - std::floor(cx), ty = cy - std::floor(cy);
      float a = coarse[y0 * 32 + x0] + (coarse[y0 * 32 + x1] - coarse[y0 * 32 + x0]) * tx;
      float b = coarse[y1 * 32 + x0] + (coarse[y1 * 32 + x1] - coarse[y1 * 32 + x0]) * tx;
      float v = (a + (b - a) * ty) * 0.7f + fine * 0.3f;
      noise[static_cast<std::size_t>(y) * n + x] =
          static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f);
    }
  glGenTextures(1, &detailTex);
  glBindTexture(GL_TEXTURE_2D, detailTex);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, n, n, 0, GL_RED, GL_UNSIGNED_BYTE, noise.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  detailLevels = 9;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glBindTexture(GL_TEXTURE_2D, 0);
  while (glGetError() != GL_NO_ERROR) {
  }
  return true;
}

void GlRenderer::Impl::ApplyTextureQuality() {
  int mip = std::clamp(QualitySettings::globalTextureMipmapLimit(), 0, detailLevels - 1);
  float aniso = QualitySettings::anisotropicFiltering() == AnisotropicFiltering::Disable
                    ? 1.0f
                    : std::min(maxAnisotropy, QualitySettings::anisotropicFiltering() ==
                                                      AnisotropicFiltering::ForceEnable
                                                  ? 16.0f
                                                  : 4.0f);
  if (mip == appliedMipLimit && aniso == appliedAniso) return;
  auto apply = [&](GLuint tex, bool mipmapped) {
    glBindTexture(GL_TEXTURE_2D, tex);
    // A mip limit skips the largest levels, as a lower texture quality does.
    if (mipmapped) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, mip);
    if (anisotropySupported) glTexParameterf(GL_TEXTURE_2D, kMaxAnisotropy, aniso);
  };
  apply(detailTex, true);
  for (auto& [name, t] : sprites)
    apply(t.id, true);
  glBindTexture(GL_TEXTURE_2D, 0);
  appliedMipLimit = mip;
  appliedAniso = aniso;
  stats.anisotropy = anisotropySupported ? aniso : 1.0f;
}

void GlRenderer::Impl::Gather(Scene& scene) {
  cameras.clear();
  for (Camera* c : scene.FindObjectsOfType<Camera>())
    if (c->enabled) cameras.push_back(c);
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](Camera* a, Camera* b) { return a->depth < b->depth; });
  renderers.clear();
  for (MeshRenderer* r : scene.FindObjectsOfType<MeshRenderer>())
    if (r->enabled && r->mesh) renderers.push_back(r);
  terrains.clear();
  for (Terrain* t : scene.FindObjectsOfType<Terrain>())
    if (t->enabled) terrains.push_back(t);
  lines.clear();
  for (LineRenderer* l : scene.FindObjectsOfType<LineRenderer>())
    if (l->enabled && l->positionCount() >= 2) lines.push_back(l);
  particles.clear();
  for (ParticleSystem* p : scene.FindObjectsOfType<ParticleSystem>())
    if (p->enabled && p->particleCount() > 0) particles.push_back(p);
  light = nullptr;
  for (Light* l : scene.FindObjectsOfType<Light>())
    if (l->enabled) {
      light = l;
      break;
    }
  skySettings = nullptr;
  for (Sky* s : scene.FindObjectsOfType<Sky>())
    if (s->enabled) {
      skySettings = s;
      break;
    }
}

const Mesh* GlRenderer::Impl::TerrainMeshFor(Terrain& t) {
  TerrainMesh& e = terrainMeshes[&t];
  e.lastUsedFrame = frame;
  if (e.mesh && e.owner.get() == &t && e.version == t.version()) return e.mesh.get();
  auto heights = t.heights();
  e.mesh = MeshFactory::TerrainGrid(heights, t.samplesX(), t.samplesZ(), t.size.x, t.size.z);
  // Colour by height between the low and high colours.
  float lo = *std::min_element(heights.begin(), heights.end());
  float hi = *std::max_element(heights.begin(), heights.end());
  float range = std::max(hi - lo, 1e-3f);
  e.mesh->colors.clear();
  if (t.colors().size() == e.mesh->positions.size())
    e.mesh->colors.assign(t.colors().begin(), t.colors().end());
  else
    for (const Vector3& p : e.mesh->positions)
      e.mesh->colors.push_back(Color::Lerp(t.lowColor, t.highColor, (p.y - lo) / range));
  e.mesh->MarkChanged();
  e.owner = Ref<Terrain>(&t);
  e.version = t.version();
  return e.mesh.get();
}

void GlRenderer::Impl::Flush(GlProgram& program, bool group) {
  if (queued.empty()) return;
  auto key = [](const Instance& a) {
    return std::make_tuple(a.mesh, a.emissive, a.receive, a.mirrored);
  };
  if (group)
    std::stable_sort(queued.begin(), queued.end(),
                     [&](const Instance& a, const Instance& b) { return key(a) < key(b); });
  scratch.clear();
  scratch.reserve(queued.size() * kInstanceFloats);
  for (const Instance& in : queued)
    scratch.insert(scratch.end(), in.data.begin(), in.data.end());
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch.size() * sizeof(float)),
               scratch.data(), GL_STREAM_DRAW);
  const GLsizei stride = kInstanceFloats * sizeof(float);
  for (std::size_t first = 0; first < queued.size();) {
    std::size_t end = first + 1;
    while (end < queued.size() && key(queued[end]) == key(queued[first]))
      ++end;
    const Instance& head = queued[first];
    program.Set("uEmissive", head.emissive ? 1 : 0);
    program.Set("uReceiveShadows", head.receive ? 1 : 0);
    glBindVertexArray(head.mesh->vao);
    auto at = [&](int floats) {
      return reinterpret_cast<const void*>(
          (first * kInstanceFloats + static_cast<std::size_t>(floats)) * sizeof(float));
    };
    for (int i = 0; i < 4; ++i) {
      glEnableVertexAttribArray(3 + i);
      glVertexAttribPointer(3 + i, 4, GL_FLOAT, GL_FALSE, stride, at(i * 4));
      glVertexAttribDivisor(3 + i, 1);
    }
    glEnableVertexAttribArray(7);
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride, at(16));
    glVertexAttribDivisor(7, 1);
    for (int i = 0; i < 3; ++i) {
      glEnableVertexAttribArray(8 + i);
      glVertexAttribPointer(8 + i, 3, GL_FLOAT, GL_FALSE, stride, at(20 + i * 3));
      glVertexAttribDivisor(8 + i, 1);
    }
    // A mirroring scale turns the winding around.
    if (head.mirrored) glFrontFace(GL_CCW);
    glDrawElementsInstanced(GL_TRIANGLES, head.mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(end - first));
    ++stats.drawCalls;
    if (head.mirrored) glFrontFace(GL_CW);
    first = end;
  }
  queued.clear();
}

void GlRenderer::Impl::ShadowPass(const Camera& cam) {
  shadowMode = 0;
  stats.shadows = false;
  if (!light || light->shadows == LightShadows::None ||
      QualitySettings::shadows() == ShadowQuality::Disable)
    return;
  bool hard =
      QualitySettings::shadows() == ShadowQuality::HardOnly || light->shadows == LightShadows::Hard;
  shadowMode = hard ? 1 : 2;
  int size = hard ? 1024 : 2048;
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
      shadowMode = 0;
      return;
    }
    shadowSize = size;
  }
  // An orthographic box from the sun over the part of the world in front of the camera.
  const Transform& ct = cam.transform();
  float radius = std::clamp(cam.farClipPlane * 0.5f, 20.0f, 300.0f);
  Vector3 focus = ct.position() + ct.forward() * (radius * 0.6f);
  Vector3 dir = light->direction().normalized();
  if (dir == Vector3::zero()) dir = Vector3::down();
  Quaternion rot =
      Quaternion::LookRotation(dir, std::fabs(dir.y) > 0.99f ? Vector3::forward() : Vector3::up());
  Vector3 eye = focus - dir * (radius * 2.0f);
  lightViewProj = Matrix4x4::Orthographic(-radius, radius, -radius, radius, 0.1f, radius * 4.0f) *
                  Matrix4x4::LookAlong(eye, rot);

  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
  glViewport(0, 0, shadowSize, shadowSize);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);  // thin plates and wings cast from both sides
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(2.0f, 4.0f);
  shadow.Use();
  shadow.Set("uLightViewProj", lightViewProj);
  for (MeshRenderer* r : renderers) {
    if (!r->castShadows || r->color.a < 0.999f || r->emissive) continue;
    const GlMesh* g = meshes.Get(*r->mesh, frame);
    if (!g) continue;
    const Transform& t = r->transform();
    Vector3 scale = t.lossyScale();
    // Winding does not matter here (no culling), so mirrored copies batch with the rest.
    Queue(g, Matrix4x4::TRS(t.position(), t.rotation(), scale), Quaternion::identity(),
          Vector3::one(), Color::white(), false, false);
  }
  for (Terrain* t : terrains) {
    if (!t->castShadows) continue;
    const GlMesh* g = meshes.Get(*TerrainMeshFor(*t), frame);
    if (g)
      Queue(g, Matrix4x4::Translate(t->transform().position()), Quaternion::identity(),
            Vector3::one(), Color::white(), false, false);
  }
  Flush(shadow, true);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glEnable(GL_CULL_FACE);
  stats.shadows = true;
}

void GlRenderer::Impl::SetFog(GlProgram& p, const Camera& cam) {
  Sky defaults;
  const Sky& s = skySettings ? *skySettings : defaults;
  p.Set("uCameraPos", cam.transform().position());
  p.Set("uFog", s.fog ? 1 : 0);
  p.Set("uFogColor", Vector3(s.fogColor.r, s.fogColor.g, s.fogColor.b));
  // Fog never ends beyond the far clip, so distant geometry fades instead of popping.
  float end = std::min(s.fogEndDistance, cam.farClipPlane);
  p.Set("uFogRange", Vector2(std::min(s.fogStartDistance, end * 0.9f), end));
}

void GlRenderer::Impl::DrawSky(const Camera& cam, const Matrix4x4& proj) {
  Sky defaults;
  const Sky& s = skySettings ? *skySettings : defaults;
  Matrix4x4 viewRot =
      Matrix4x4::LookAlong(Vector3::zero(), cam.transform().rotation().normalized());
  sky.Use();
  sky.Set("uInvViewProj", (proj * viewRot).Inverse());
  sky.Set("uZenith", Vector3(s.zenithColor.r, s.zenithColor.g, s.zenithColor.b));
  sky.Set("uHorizon", Vector3(s.horizonColor.r, s.horizonColor.g, s.horizonColor.b));
  sky.Set("uGround", Vector3(s.groundColor.r, s.groundColor.g, s.groundColor.b));
  sky.Set("uCloudColor", Vector3(s.cloudColor.r, s.cloudColor.g, s.cloudColor.b));
  sky.Set("uCloudCover", s.cloudCover);
  sky.Set("uCloudScale", s.cloudScale);
  sky.Set("uStars", s.starBrightness);
  sky.Set("uCloudOffset", Vector2(Shader::GetGlobalFloat("_SkyShaderUvX"),
                                  Shader::GetGlobalFloat("_SkyShaderUvZ")));
  Vector3 sunDir =
      light ? light->direction().normalized() : Vector3(0.3f, -0.8f, 0.5f).normalized();
  Color sc = light ? light->color : Color::white();
  float si = light ? light->intensity : 1.0f;
  sky.Set("uSunDir", sunDir);
  sky.Set("uSunColor", Vector3(sc.r * si, sc.g * si, sc.b * si));
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glBindVertexArray(emptyVao);
  Draw(GL_TRIANGLES, 3);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glEnable(GL_DEPTH_TEST);
}

void GlRenderer::Impl::SetupLit(const Camera& cam, const Matrix4x4& vp) {
  lit.Use();
  lit.Set("uViewProj", vp);
  lit.Set("uLightViewProj", lightViewProj);
  Vector3 dir = light ? light->direction().normalized() : Vector3(0.3f, -0.8f, 0.5f).normalized();
  Color lc = light ? light->color : Color(0, 0, 0, 1);
  float li = light ? light->intensity : 0.0f;
  Color amb = light ? light->ambientColor : Color(0.8f, 0.8f, 0.8f, 1.0f);
  lit.Set("uLightDir", dir);
  lit.Set("uLightColor", Vector3(lc.r * li, lc.g * li, lc.b * li));
  lit.Set("uAmbient", Vector3(amb.r, amb.g, amb.b));
  lit.Set("uPerPixel", QualitySettings::pixelLightCount() > 0 ? 1 : 0);
  lit.Set("uShadowMode", shadowMode);
  lit.Set("uShadowStrength", light ? light->shadowStrength : 0.0f);
  lit.Set("uShadowMap", 1);
  lit.Set("uDetail", 2);
  lit.Set("uDetailScale", 0.08f);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowTex);
  glActiveTexture(GL_TEXTURE2);
  glBindTexture(GL_TEXTURE_2D, detailTex);
  glActiveTexture(GL_TEXTURE0);
  SetFog(lit, cam);
}

void GlRenderer::Impl::DrawCamera(const Camera& cam) {
  ++stats.cameras;
  Matrix4x4 view = cam.worldToCameraMatrix();
  Matrix4x4 proj = cam.projectionMatrix();
  Matrix4x4 vp = proj * view;
  Vector3 camPos = cam.transform().position();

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
  if (cam.clearFlags == CameraClearFlags::Skybox) DrawSky(cam, proj);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  auto planes = FrustumPlanes(vp);
  SetupLit(cam, vp);

  // Terrain.
  lit.Set("uUseDetail", 1);
  for (Terrain* t : terrains) {
    const GlMesh* g = meshes.Get(*TerrainMeshFor(*t), frame);
    if (!g) continue;
    Queue(g, Matrix4x4::Translate(t->transform().position()), Quaternion::identity(),
          Vector3::one(), Color::white(), false, true);
  }
  Flush(lit, false);
  lit.Set("uUseDetail", 0);

  // Opaque meshes, and the see-through ones kept for later.
  std::vector<DrawItem> transparent;
  for (MeshRenderer* r : renderers) {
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
    if (r->color.a < 0.999f) {
      transparent.push_back({r, &m, model, rot, scale, Vector3::Distance(centre, camPos)});
      continue;
    }
    const GlMesh* g = meshes.Get(m, frame);
    if (!g) continue;
    Queue(g, model, rot, scale, r->color, r->emissive, r->receiveShadows);
    ++stats.meshesDrawn;
  }
  Flush(lit, true);

  // World-space line strips.
  DrawLines(&cam, vp, false);

  // See-through meshes, far to near.
  if (!transparent.empty()) {
    std::sort(transparent.begin(), transparent.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
    SetupLit(cam, vp);
    lit.Set("uUseDetail", 0);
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
    Flush(lit, false);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }

  DrawParticles(cam, vp);
}

void GlRenderer::Impl::DrawLines(const Camera* cam, const Matrix4x4& vp, bool overlay) {
  scratch.clear();
  Vector3 camPos = cam ? cam->transform().position() : Vector3::zero();
  auto push = [&](Vector3 p, Color c) {
    scratch.insert(scratch.end(), {p.x, p.y, p.z, c.r, c.g, c.b, c.a});
  };
  for (LineRenderer* l : lines) {
    if (l->screenSpaceOverlay != overlay) continue;
    int n = l->positionCount();
    int segments = l->loop ? n : n - 1;
    for (int i = 0; i < segments; ++i) {
      Vector3 a = l->WorldPosition(i), b = l->WorldPosition((i + 1) % n);
      float t0 = static_cast<float>(i) / static_cast<float>(segments);
      float t1 = static_cast<float>(i + 1) / static_cast<float>(segments);
      Vector3 d = b - a;
      Vector3 side;
      if (overlay) {
        a.z = b.z = 0.0f;
        d.z = 0.0f;
        side = Vector3(-d.y, d.x, 0.0f).normalized();
      } else {
        // A ribbon that faces the camera.
        side = Vector3::Cross(d, camPos - (a + b) * 0.5f).normalized();
      }
      if (side == Vector3::zero()) continue;
      Vector3 sa = side * (l->WidthAt(t0) * 0.5f), sb = side * (l->WidthAt(t1) * 0.5f);
      Color ca = l->ColorAt(t0), cb = l->ColorAt(t1);
      push(a - sa, ca);
      push(a + sa, ca);
      push(b + sb, cb);
      push(a - sa, ca);
      push(b + sb, cb);
      push(b - sb, cb);
      ++stats.lineSegments;
    }
  }
  if (scratch.empty()) return;
  color.Use();
  color.Set("uViewProj", vp);
  if (cam && !overlay)
    SetFog(color, *cam);
  else
    color.Set("uFog", 0);
  glBindVertexArray(lineVao);
  glBindBuffer(GL_ARRAY_BUFFER, lineVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch.size() * sizeof(float)),
               scratch.data(), GL_STREAM_DRAW);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  if (overlay) glDisable(GL_DEPTH_TEST);
  Draw(GL_TRIANGLES, static_cast<GLsizei>(scratch.size() / 7));
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  if (!overlay) glEnable(GL_DEPTH_TEST);
}

void GlRenderer::Impl::DrawParticles(const Camera& cam, const Matrix4x4& vp) {
  if (particles.empty()) return;
  const Transform& ct = cam.transform();
  Vector3 camPos = ct.position();
  Vector3 fwd = ct.forward();
  struct Inst {
    float depth;
    std::array<float, 9> data;
  };
  std::vector<Inst> blended, additive;
  int total = 0;
  for (ParticleSystem* ps : particles) {
    bool local = !ps->simulateInWorldSpace;
    const Transform& t = ps->transform();
    for (const Particle& p : ps->particles()) {
      if (total >= kMaxParticlesPerFrame) break;
      Vector3 w = local ? t.TransformPoint(p.position) : p.position;
      float depth = Vector3::Dot(w - camPos, fwd);
      if (depth < -p.size) continue;
      Inst in{depth,
              {w.x, w.y, w.z, p.size, p.color.r, p.color.g, p.color.b, p.color.a, p.rotation}};
      (ps->additive ? additive : blended).push_back(in);
      ++total;
    }
  }
  stats.particles += total;
  if (total == 0) return;
  std::sort(blended.begin(), blended.end(),
            [](const Inst& a, const Inst& b) { return a.depth > b.depth; });
  particle.Use();
  particle.Set("uViewProj", vp);
  particle.Set("uCamRight", ct.right());
  particle.Set("uCamUp", ct.up());
  {
    // Blended particles are lit like a surface facing the light half way: sky plus half sun.
    Color amb = light ? light->ambientColor : Color(1, 1, 1, 1);
    Color lc = light ? light->color : Color(0, 0, 0, 1);
    float li = light ? light->intensity * 0.6f : 0.0f;
    auto lit = [](float a, float l) { return std::min(1.0f, a + l); };
    particle.Set("uLitTint",
                 Vector3(lit(amb.r, lc.r * li), lit(amb.g, lc.g * li), lit(amb.b, lc.b * li)));
  }
  SetFog(particle, cam);
  glBindVertexArray(particleVao);
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  auto batch = [&](std::vector<Inst>& list, bool add) {
    if (list.empty()) return;
    scratch.clear();
    scratch.reserve(list.size() * 9);
    for (const Inst& in : list)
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
    ++stats.drawCalls;
  };
  batch(blended, false);
  batch(additive, true);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
}

GLuint GlRenderer::Impl::SpriteFor(const std::string& name) {
  const TextureImage* img = TextureLibrary::Find(name);
  auto it = sprites.find(name);
  if (!img) {
    if (it != sprites.end()) {
      glDeleteTextures(1, &it->second.id);
      sprites.erase(it);
    }
    return 0;
  }
  SpriteTexture& t = sprites[name];
  if (t.id && t.version == img->version) return t.id;
  if (!t.id) glGenTextures(1, &t.id);
  glBindTexture(GL_TEXTURE_2D, t.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img->width, img->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               img->rgba.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  GLint wrap = img->repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  t.version = img->version;
  appliedMipLimit = -1;  // the new texture takes the quality's filtering next frame
  return t.id;
}

void GlRenderer::Impl::DrawUi(Scene& scene) {
  std::vector<UiQuad> quads = BuildUiDrawList(scene);
  if (quads.empty()) return;
  stats.uiQuads = static_cast<int>(quads.size());

  // The atlas after the list: building it may have rasterised new glyphs.
  Font& font = Font::Default();
  if (!fontTex || fontVersion != font.version()) {
    if (!fontTex) glGenTextures(1, &fontTex);
    glBindTexture(GL_TEXTURE_2D, fontTex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font.atlasWidth(), font.atlasHeight(), 0, GL_RED,
                 GL_UNSIGNED_BYTE, font.atlasPixels().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    fontVersion = font.version();
  }

  struct Batch {
    GLuint sprite;
    bool clipped;
    Rect clip;
    std::size_t first, count;
  };
  std::vector<Batch> batches;
  scratch.clear();
  scratchIndices.clear();
  for (std::size_t i = 0; i < quads.size(); ++i) {
    const UiQuad& q = quads[i];
    float mode = 0.0f;
    GLuint sprite = 0;
    if (q.texture == UiTexture::FontAtlas) mode = 1.0f;
    if (q.texture == UiTexture::Sprite) {
      sprite = SpriteFor(q.sprite);
      mode = sprite ? 2.0f : 0.0f;  // an unknown sprite draws as its colour
    }
    bool sameBatch =
        !batches.empty() &&
        (mode < 1.5f || batches.back().sprite == sprite || batches.back().sprite == 0) &&
        batches.back().clipped == q.clipped && (!q.clipped || batches.back().clip == q.clip);
    if (sameBatch && sprite && batches.back().sprite == 0) batches.back().sprite = sprite;
    if (!sameBatch) batches.push_back({sprite, q.clipped, q.clip, scratchIndices.size(), 0});
    auto base = static_cast<std::uint32_t>(scratch.size() / 9);
    for (int k = 0; k < 4; ++k)
      scratch.insert(scratch.end(), {q.corners[k].x, q.corners[k].y, q.uvs[k].x, q.uvs[k].y,
                                     q.color.r, q.color.g, q.color.b, q.color.a, mode});
    scratchIndices.insert(scratchIndices.end(),
                          {base, base + 1, base + 2, base, base + 2, base + 3});
    batches.back().count += 6;
  }

  float sw = static_cast<float>(std::max(1, Screen::width())),
        sh = static_cast<float>(std::max(1, Screen::height()));
  ui.Use();
  ui.Set("uProj", Matrix4x4::Orthographic(0, sw, 0, sh, -1, 1));
  ui.Set("uFont", 0);
  ui.Set("uSprite", 3);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, fontTex);
  glBindVertexArray(uiVao);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch.size() * sizeof(float)),
               scratch.data(), GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(scratchIndices.size() * sizeof(std::uint32_t)),
               scratchIndices.data(), GL_STREAM_DRAW);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  float kx = static_cast<float>(target.width()) / sw, ky = static_cast<float>(target.height()) / sh;
  for (const Batch& b : batches) {
    if (b.clipped) {
      glEnable(GL_SCISSOR_TEST);
      glScissor(static_cast<GLint>(std::floor(b.clip.x * kx)),
                static_cast<GLint>(std::floor(b.clip.y * ky)),
                static_cast<GLsizei>(std::ceil(std::max(0.0f, b.clip.width) * kx)),
                static_cast<GLsizei>(std::ceil(std::max(0.0f, b.clip.height) * ky)));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glActiveTexture(GL_TEXTURE3);
    glBindTexture(GL_TEXTURE_2D, b.sprite);
    glActiveTexture(GL_TEXTURE0);
    Draw(GL_TRIANGLES, static_cast<GLsizei>(b.count), GL_UNSIGNED_INT,
         reinterpret_cast<const void*>(b.first * sizeof(std::uint32_t)));
  }
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  glEnable(GL_DEPTH_TEST);
}

void GlRenderer::Render(Scene* scene, int drawableWidth, int drawableHeight) {
  Impl& s = *impl_;
  float aniso = s.stats.anisotropy;
  s.stats = RenderStats();
  s.stats.anisotropy = aniso;
  ++s.frame;
  if (drawableWidth <= 0 || drawableHeight <= 0) return;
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
    s.Gather(*scene);
    if (!s.cameras.empty()) {
      // Shadows follow the main camera: the one marked so, else the last drawn.
      const Camera* main = s.cameras.back();
      for (Camera* c : s.cameras)
        if (c->isMainCamera) main = c;
      s.ShadowPass(*main);
      s.target.BindForDrawing();
      for (Camera* c : s.cameras)
        s.DrawCamera(*c);
    }
    float sw = static_cast<float>(std::max(1, Screen::width())),
          sh = static_cast<float>(std::max(1, Screen::height()));
    s.DrawLines(nullptr, Matrix4x4::Orthographic(0, sw, 0, sh, -1, 1), true);
    s.DrawUi(*scene);
  }
  s.target.ResolveTo(0, drawableWidth, drawableHeight);
  glBindVertexArray(0);

  s.meshes.Collect(s.frame, 600);
  for (auto it = s.terrainMeshes.begin(); it != s.terrainMeshes.end();) {
    if (s.frame - it->second.lastUsedFrame > 600)
      it = s.terrainMeshes.erase(it);
    else
      ++it;
  }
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
