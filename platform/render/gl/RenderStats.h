// RenderStats.h -- what the renderer drew in the last frame, and what each pass cost when the
// passes are timed (GlRenderer::SetPassTiming).
#pragma once

#include <array>

namespace cg {

// The frame's passes in drawing order; a pass of several cameras adds up over them.
enum class RenderPass {
  Shadows,     // the light's depth map
  Terrain,     // the ground
  Opaque,      // opaque meshes
  Sky,         // the sky, where the ground and the meshes left it uncovered
  WorldLines,  // line strips in the world
  SeeThrough,  // see-through meshes, far to near
  Particles,   // blended, then additive particles
  Overlay,     // screen-space lines and the interface
  Present,     // the off-screen target resolved and scaled onto the window
  Count
};
inline constexpr int kRenderPassCount = static_cast<int>(RenderPass::Count);

inline const char* RenderPassName(RenderPass p) {
  static constexpr const char* kNames[kRenderPassCount] = {"shadows",   "terrain",    "opaque",
                                                           "sky",       "worldLines", "seeThrough",
                                                           "particles", "overlay",    "present"};
  return kNames[static_cast<int>(p)];
}

struct RenderStats {
  int drawCalls = 0;
  int cameras = 0;
  int meshesDrawn = 0;
  int meshesCulled = 0;
  int shadowCasters = 0;  // meshes drawn into the shadow map
  int terrainTiles = 0;   // drawn, over all cameras
  int particles = 0;
  int lineSegments = 0;
  int uiQuads = 0;
  int renderWidth = 0;  // the off-screen target
  int renderHeight = 0;
  int msaaSamples = 0;
  bool shadows = false;
  float anisotropy = 1.0f;  // applied to mipmapped textures
  // Draw calls of each pass (always counted). With pass timing on: wall milliseconds of each pass,
  // the GL pipeline drained before and after it (so the driver's vertex work on this thread counts
  // too), and the GPU's own milliseconds from timer queries (-1 where the context has none, as on
  // GLES 3.0).
  std::array<int, kRenderPassCount> passDrawCalls{};
  std::array<float, kRenderPassCount> passMs{};
  std::array<float, kRenderPassCount> passGpuMs{};
};

}  // namespace cg
