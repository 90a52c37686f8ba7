// SdlWindow.cpp -- window and context creation, with a GLES fallback.
#include "platform/app/sdl/SdlWindow.h"

#include <epoxy/gl.h>

#include <utility>

namespace cg {

// Owns an SDL window and its GL context, plus SDL's video subsystem if this object started it.
// Opening first closes what was open, then tries desktop GL and GLES in turn with a new window for
// each, keeping the first that works. Sizes and full-screen state are asked from SDL each time,
// while the swap interval is remembered, so it can be set every frame at little cost.
SdlWindow::~SdlWindow() {
  Close();
}

bool SdlWindow::Open(const WindowConfig& config, std::string* error) {
  Close();
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      if (error) *error = std::string("SDL video: ") + SDL_GetError();
      return false;
    }
    // Video that was already running belongs to someone else, and Close must leave it on.
    ownsVideo_ = true;
  }
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  flags |= config.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  int w = config.width > 0 ? config.width : 1280, h = config.height > 0 ? config.height : 720;

  struct Attempt {
    int profile, major, minor;
    bool gles;
  } attempts[] = {{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, false},
                  {SDL_GL_CONTEXT_PROFILE_ES, 3, 0, true}};
  // CG_GLES=1 tries GLES first, to check the phone's dialect on a desktop.
  const char* preferEs = SDL_getenv("CG_GLES");
  if (preferEs && preferEs[0] == '1') std::swap(attempts[0], attempts[1]);
  std::string why;
  for (const Attempt& a : attempts) {
    // These attributes are global to SDL and take effect when a window is created, so they are set
    // before each attempt, starting from the defaults.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, a.profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, a.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, a.minor);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // the scene is drawn off-screen with its own depth
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               w, h, flags);
    if (!window_) {
      why = std::string("window: ") + SDL_GetError();
      continue;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (context_) {
      gles_ = a.gles;
      break;
    }
    why = std::string("GL context: ") + SDL_GetError();
    SDL_DestroyWindow(window_);
    window_ = nullptr;
  }
  if (!context_) {
    // When both attempts fail, this is the reason of the second one.
    if (error) *error = why;
    Close();
    return false;
  }
  SDL_GL_MakeCurrent(window_, context_);
  // Text arrives only while an input field has the focus.
  SDL_StopTextInput();
  // The remembered value is -1 here, so 0 counts as a change and reaches the driver.
  SetVSync(0);
  return true;
}

void SdlWindow::Close() {
  // The context goes before the window it was made for.
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  context_ = nullptr;
  window_ = nullptr;
  vsync_ = -1;
  if (ownsVideo_) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    ownsVideo_ = false;
  }
}

void SdlWindow::DrawableSize(int* width, int* height) const {
  int w = 0, h = 0;
  if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
  if (width) *width = w;
  if (height) *height = h;
}

void SdlWindow::WindowSize(int* width, int* height) const {
  int w = 0, h = 0;
  if (window_) SDL_GetWindowSize(window_, &w, &h);
  if (width) *width = w;
  if (height) *height = h;
}

bool SdlWindow::fullscreen() const {
  // The desktop full-screen flag contains this bit, so both kinds of full screen are recognised.
  return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlWindow::SetFullscreen(bool on) {
  if (window_ && on != fullscreen())
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void SdlWindow::SetVSync(int count) {
  count = count < 0 ? 0 : count;
  if (!window_ || count == vsync_) return;
  // Stores what was asked for, even if the driver falls back below, so a refused interval is not
  // tried again every frame.
  vsync_ = count;
  // Not every driver syncs to every second blank; every blank is the nearest then.
  if (SDL_GL_SetSwapInterval(count) != 0 && count > 1) SDL_GL_SetSwapInterval(1);
}

}  // namespace cg
