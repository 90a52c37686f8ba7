// GlRenderTarget.h -- the off-screen frame the scene is drawn into: multisampled when asked,
// resolved to a plain colour buffer that is then scaled onto the window (or, at the window's
// size, resolved straight onto it).
#pragma once

#include <epoxy/gl.h>

namespace cg {

class GlRenderTarget {
 public:
  GlRenderTarget() = default;
  ~GlRenderTarget();
  GlRenderTarget(const GlRenderTarget&) = delete;
  GlRenderTarget& operator=(const GlRenderTarget&) = delete;

  // (Re)creates the buffers when the size or sample count changed. samples 0: no MSAA.
  bool Ensure(int width, int height, int samples);
  // Binds the buffer to draw into.
  void BindForDrawing() const;
  // Resolves the samples and scales the picture onto framebuffer `dest` (0: the window).
  void ResolveTo(GLuint dest, int destWidth, int destHeight);

  int width() const { return width_; }
  int height() const { return height_; }
  int samples() const { return samples_; }

 private:
  void Release();
  int width_ = 0, height_ = 0, samples_ = -1;
  bool directResolve_ = true;  // samples straight onto a window of the same size, until it fails
  GLuint msFbo_ = 0, msColor_ = 0, msDepth_ = 0;  // multisampled (only with samples > 0)
  GLuint fbo_ = 0, color_ = 0, depth_ = 0;        // single-sample
};

}  // namespace cg
