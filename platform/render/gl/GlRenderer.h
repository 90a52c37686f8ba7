// GlRenderer.h -- draws a scene's render components and UI with OpenGL 3.3 core / GLES 3.0.
//
// Each frame: a shadow map from the directional light, then every camera in depth order (terrain,
// meshes, the sky behind them, line strips, particles) into an off-screen target at the render
// resolution (the screen size times the quality's resolution scale, multisampled as the quality
// asks), then screen-space lines and the UI, and finally the target scaled onto the window. What it
// draws comes from a RenderList, which walks the tree only in frames after its shape changed;
// GlRendererImpl.h lists the file of each pass.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/gl/RenderStats.h"

namespace cg {

class Scene;

class GlRenderer {
 public:
  GlRenderer();
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Needs a current context; `gles` picks the shader dialect. False with a reason on failure.
  bool Init(bool gles, std::string* error);
  // Draws `scene` (nullptr: a black frame) onto the window's framebuffer of the given size.
  void Render(Scene* scene, int drawableWidth, int drawableHeight);
  // The window's pixels after Render and before the swap, top row first (RGBA).
  bool ReadWindowPixels(int width, int height, std::vector<std::uint8_t>* rgba) const;
  const RenderStats& stats() const;
  // Times every pass of the following frames into stats().passMs (and passGpuMs where the
  // context has timer queries). It drains the pipeline between passes: for measuring only.
  void SetPassTiming(bool on);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace cg
