// GlRendererImpl.h -- the renderer's private inside: the GL objects every pass shares, the
// scene's contents gathered for the frame, and the passes, each in its own file:
//   GlRenderer.cpp        the frame in order, start-up, read-back of the window
//   GlPassTimer.cpp       what each pass costs, when asked
//   GlTextures.cpp        the ground's detail map and the texture quality options
//   GlMeshInstances.cpp   mesh instances queued and drawn instanced
//   GlTerrainMeshes.cpp   the terrains' meshes, rebuilt when their heights change, drawn by tiles
//   GlShadowPass.cpp      the directional light's shadow map
//   GlSkyPass.cpp         the sky behind a camera, and fog from the sky settings
//   GlCameraPass.cpp      one camera: terrain, opaque and see-through meshes, then effects
//   GlLinePass.cpp        line strips, in the world and over the screen
//   GlParticlePass.cpp    particle quads, blended far to near, then additive
//   GlUiPass.cpp          the interface: font atlas, sprites, clipped batches
//   GlSpriteAtlas.cpp     the interface's small sprites packed in one texture
#pragma once

#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/render/Frustum.h"
#include "platform/render/Matrix4x4.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderList.h"
#include "platform/render/Terrain.h"
#include "platform/render/gl/GlMeshCache.h"
#include "platform/render/gl/GlPassTimer.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/GlRenderTarget.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/render/gl/GlShaders.h"
#include "platform/render/gl/GlSpriteAtlas.h"
#include "platform/render/gl/RenderStats.h"

namespace cg {

class Camera;
class Light;
class MeshRenderer;
class Scene;
class Sky;

namespace gl {

// Texture units, fixed per sampler so a pass never has to ask which one is free.
constexpr int kFontUnit = 0;       // the UI's glyph atlas; also the unit left active between passes
constexpr int kShadowMapUnit = 1;  // the lit meshes' depth map from the light
constexpr int kDetailUnit = 2;     // the ground's detail noise
constexpr int kSpriteUnit = 3;     // the UI's current sprite

// Per mesh instance: model matrix (16), colour (4), normal matrix (9).
constexpr int kInstanceFloats = 29;
// Per particle instance: centre (3) and size (1), colour (4), rotation (1).
constexpr int kParticleFloats = 9;

// Meshes at least this opaque draw in the opaque pass and cast shadows; the rest are see-through.
constexpr float kOpaqueAlpha = 0.999f;

// Where the sun shines from when the scene has no light (sky and lit meshes agree on it).
inline Vector3 DefaultSunDirection() {
  return Vector3(0.3f, -0.8f, 0.5f).normalized();
}

}  // namespace gl

struct SpriteTexture {
  GLuint id = 0;
  std::uint64_t version = 0;
};

// A terrain's grid, its triangles stored tile by tile so a camera draws only the tiles it can
// see: their indices go, shadowed tiles first, into an index buffer of the terrain's own, drawn
// through a vertex array over the mesh's uploaded vertices.
struct TerrainMesh {
  struct Tile {
    Vector3 boundsMin, boundsMax;  // local
    std::uint32_t firstIndex = 0, indexCount = 0;
  };
  Ref<Terrain> owner;
  std::uint64_t version = 0;
  std::shared_ptr<Mesh> mesh;
  std::vector<Tile> tiles;
  std::int64_t lastUsedFrame = 0;
  GLuint vao = 0, ibo = 0;
  GLuint vaoVertices = 0;  // the vertex buffer the vertex array reads
  // Per tile as last uploaded: 0 not drawn, 1 drawn plain, 2 drawn shadowed.
  std::vector<std::uint8_t> uploaded;
  GlMesh shadowed, plain;  // the two runs of the uploaded indices
  std::vector<std::uint32_t> indices;

  TerrainMesh() = default;
  ~TerrainMesh();
  TerrainMesh(const TerrainMesh&) = delete;
  TerrainMesh& operator=(const TerrainMesh&) = delete;
};

struct GlRenderer::Impl {
  bool gles = false;
  GlProgram shadow, sky, skyStars, color, particle, ui;
  GlMeshCache meshes;
  GlRenderTarget target;
  RenderStats stats;
  GlPassTimer timer;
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
  std::unordered_map<std::string, SpriteTexture> sprites;  // those not in the atlas
  GlSpriteAtlas spriteAtlas;
  int uiAtlasRestarts = 0;
  std::unordered_map<const Terrain*, TerrainMesh> terrainMeshes;

  std::vector<float> scratch;
  std::vector<std::uint32_t> scratchIndices;

  // A particle waiting to be drawn: its distance along the view, and its instance. The lists
  // keep their room between frames, since a big battle fills them with the same count each one.
  struct ParticleQuad {
    float depth;
    std::array<float, gl::kParticleFloats> data;
  };
  std::vector<ParticleQuad> blendedQuads, additiveQuads;

  // Mesh instances queued for one pass; equal meshes with equal flags become one draw.
  struct Instance {
    const GlMesh* mesh;
    bool emissive, receive, mirrored;
    std::array<float, gl::kInstanceFloats> data;
  };
  std::vector<Instance> queued;
  GLuint instanceVbo = 0;

  // Scene contents gathered once per frame; the light and sky settings of the frame (nullptr:
  // none) are the list's, kept apart because every pass reads them.
  RenderList drawn;
  Light* light = nullptr;
  Sky* skySettings = nullptr;
  Matrix4x4 lightViewProj;
  // What a draw that receives shadows adds to its lit features this frame: nothing, or the hard
  // or the soft comparison.
  unsigned shadowFeatures = 0;
  // What the shadow map covers this frame (none while shadows are off): nothing outside it is
  // shadowed, so a mesh wholly outside neither casts into the map nor pays for the comparison.
  std::optional<Frustum> shadowBox;

  // The lit program for each set of features (GlShaders::LitFeature), compiled on first use, and
  // the camera's lit uniforms, which a program takes when it is first used after they change.
  struct LitUniforms {
    Matrix4x4 viewProj, lightViewProj;
    Vector3 lightDir, lightColor, ambient, cameraPos, fogColor, rimColor;
    Vector2 fogRange, shadowTexel;
    float shadowStrength = 0.0f;
  };
  std::array<std::unique_ptr<GlProgram>, GlShaders::kLitVariants> litPrograms;
  std::array<std::uint64_t, GlShaders::kLitVariants> litApplied{};
  std::array<bool, GlShaders::kLitVariants> litFailed{};
  LitUniforms litUniforms;
  std::uint64_t litSerial = 0;
  unsigned litCameraFeatures = 0;  // fog and vertex light: the same for every draw of a camera
  std::string shaderHeader;

  ~Impl();
  bool Init(std::string* error);
  void Draw(GLenum mode, GLsizei count, GLenum type = 0, const void* offset = nullptr) {
    if (type)
      glDrawElements(mode, count, type, offset);
    else
      glDrawArrays(mode, 0, count);
    CountDraw();
  }
  void CountDraw() {
    ++stats.drawCalls;
    if (timer.pass() != RenderPass::Count) ++stats.passDrawCalls[static_cast<int>(timer.pass())];
  }

  // GlTextures.cpp
  void InitDetailTexture();
  void ApplyTextureQuality();
  // GlMeshInstances.cpp
  void Queue(const GlMesh* g, const Matrix4x4& model, Quaternion rot, Vector3 scale, Color c,
             bool emissive, bool receive);
  // Draws the queue with `fixed` (the shadow pass), or else with the lit program of each run's
  // features: `features`, the camera's, and the run's own (emissive, receiving shadows). `group`
  // sorts equal meshes together, otherwise the queue's order is kept (see-through meshes, far to
  // near).
  void Flush(GlProgram* fixed, bool group, unsigned features = 0);
  // The lit program of these features in use with the camera's uniforms; nullptr if it does not
  // compile (logged once).
  GlProgram* UseLit(unsigned features);
  // GlTerrainMeshes.cpp
  TerrainMesh& TerrainMeshFor(Terrain& t);
  // Queues the tiles of `t` that `seen` contains, the shadowed and the plain ones apart.
  void QueueTerrain(Terrain& t, const Frustum& seen);
  void CollectTerrainMeshes(std::int64_t maxAge);
  // GlShadowPass.cpp
  void InitShadowMap();
  void ShadowPass(const Camera& cam);
  // GlSkyPass.cpp
  void DrawSky(const Camera& cam, const Matrix4x4& proj);
  void SetFog(GlProgram& p, const Camera& cam);
  struct Fog {
    bool on = false;
    Vector3 color;
    Vector2 range;  // start and end distance
  };
  Fog FogFor(const Camera& cam) const;
  // GlCameraPass.cpp
  void SetupLit(const Camera& cam, const Matrix4x4& vp);
  // Whether a mesh with these bounds takes the shadow map's comparison.
  bool ReceivesShadow(const MeshRenderer& r, const Sphere& bounds) const;
  void DrawCamera(const Camera& cam);
  // GlLinePass.cpp
  void InitLines();
  void DrawLines(const Camera* cam, const Matrix4x4& vp, bool overlay);
  // GlParticlePass.cpp
  void InitParticles();
  void DrawParticles(const Camera& cam, const Matrix4x4& vp);
  // GlUiPass.cpp
  void InitUi();
  void DrawUi(Scene& scene);
  // A sprite's texture of its own (0 for an unknown name).
  GLuint SpriteFor(const std::string& name);
  // Where a sprite is drawn from: the atlas, or its own texture (texture 0: unknown).
  struct UiSprite {
    GLuint texture = 0;
    Rect uv{0, 0, 1, 1};
    bool inAtlas = false;
  };
  // A full atlas starts again when `mayRestartAtlas` allows.
  UiSprite UiSpriteFor(const std::string& name, bool mayRestartAtlas);
};

}  // namespace cg
