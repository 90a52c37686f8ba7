// GlRenderTarget.cpp -- framebuffer objects and blits.
#include "platform/render/gl/GlRenderTarget.h"

namespace cg {

// Owns one or two framebuffers of equal size, a plain one and, with samples above 0, a
// multisampled one, and copies the drawn picture from them to a destination. Ensure has to succeed
// before BindForDrawing and ResolveTo, which use the names and sizes it stores. Ensure and the
// destructor both free the buffers through Release, so the GL context must be current even at
// destruction.
GlRenderTarget::~GlRenderTarget() {
  Release();
}

// Works on a half-built target too, since GL ignores the name 0 when deleting.
void GlRenderTarget::Release() {
  GLuint fbos[2] = {msFbo_, fbo_};
  GLuint rbos[4] = {msColor_, msDepth_, color_, depth_};
  glDeleteFramebuffers(2, fbos);
  glDeleteRenderbuffers(4, rbos);
  msFbo_ = msColor_ = msDepth_ = fbo_ = color_ = depth_ = 0;
  width_ = height_ = 0;
  // A count of -1 matches no real request, so the next Ensure builds the buffers again.
  samples_ = -1;
}

bool GlRenderTarget::Ensure(int width, int height, int samples) {
  if (width < 1) width = 1;
  if (height < 1) height = 1;
  if (width == width_ && height == height_ && samples == samples_) return true;
  Release();
  // Names go straight into the members, so Release can free whatever exists when a later step
  // fails.
  auto makeFbo = [&](GLuint* fbo, GLuint* color, GLuint* depth, int s) {
    glGenFramebuffers(1, fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, *fbo);
    glGenRenderbuffers(1, color);
    glBindRenderbuffer(GL_RENDERBUFFER, *color);
    if (s > 0)
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, s, GL_RGBA8, width, height);
    else
      glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, *color);
    glGenRenderbuffers(1, depth);
    glBindRenderbuffer(GL_RENDERBUFFER, *depth);
    if (s > 0)
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, s, GL_DEPTH_COMPONENT24, width, height);
    else
      glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, *depth);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  };
  bool ok = makeFbo(&fbo_, &color_, &depth_, 0);
  // The plain buffer exists even with MSAA, because a multisampled blit cannot change the size.
  // With 0 samples msFbo_ stays 0, which the other methods test.
  if (ok && samples > 0) ok = makeFbo(&msFbo_, &msColor_, &msDepth_, samples);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // Nothing is kept after a failure, so the caller can try again at once with fewer samples.
  if (!ok) {
    Release();
    return false;
  }
  width_ = width;
  height_ = height;
  samples_ = samples;
  return true;
}

void GlRenderTarget::BindForDrawing() const {
  glBindFramebuffer(GL_FRAMEBUFFER, msFbo_ ? msFbo_ : fbo_);
  glViewport(0, 0, width_, height_);
}

void GlRenderTarget::ResolveTo(GLuint dest, int destWidth, int destHeight) {
  const bool same = destWidth == width_ && destHeight == height_;
  if (msFbo_ && same && directResolve_) {
    // Straight from the samples onto the window, one copy of the picture fewer. GLES wants the
    // two formats equal; where they are not, the blit fails and every later frame goes through
    // the plain buffer.
    while (glGetError() != GL_NO_ERROR) {
    }
    // The error queue was emptied first, so an error read below belongs to this blit.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, dest);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, dest);
    if (glGetError() == GL_NO_ERROR) return;
    // Ensure does not set this again, so the choice outlasts a resize.
    directResolve_ = false;
  }
  if (msFbo_) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, dest);
  // A 1280 x 720 target on a 1920 x 1080 window is stretched here with linear filtering; equal
  // sizes copy texel for texel.
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, destWidth, destHeight, GL_COLOR_BUFFER_BIT,
                    same ? GL_NEAREST : GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, dest);
}

}  // namespace cg
