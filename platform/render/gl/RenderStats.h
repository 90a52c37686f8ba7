// RenderStats.h -- what the renderer drew in the last frame.
#pragma once

namespace cg {

struct RenderStats {
  int drawCalls = 0;
  int cameras = 0;
  int meshesDrawn = 0;
  int meshesCulled = 0;
  int particles = 0;
  int lineSegments = 0;
  int uiQuads = 0;
  int renderWidth = 0;  // the off-screen target
  int renderHeight = 0;
  int msaaSamples = 0;
  bool shadows = false;
  float anisotropy = 1.0f;  // applied to mipmapped textures
};

}  // namespace cg
