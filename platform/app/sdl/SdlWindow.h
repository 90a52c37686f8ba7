// SdlWindow.h -- an SDL2 window with an OpenGL 3.3 core context (or GLES 3.0 where only that
// exists).
#pragma once

#include <SDL.h>

#include <string>

namespace cg {

struct WindowConfig {
  std::string title = "Capital Guard";
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool resizable = true;
  bool hidden = false;  // for tools and tests that only read pixels back
};

class SdlWindow {
 public:
  SdlWindow() = default;
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Initialises SDL's video, opens the window and makes its context current. False with a
  // reason when there is no display or no suitable GL.
  bool Open(const WindowConfig& config, std::string* error);
  void Close();
  bool isOpen() const { return window_ != nullptr; }

  SDL_Window* handle() const { return window_; }
  Uint32 id() const { return window_ ? SDL_GetWindowID(window_) : 0; }
  bool gles() const { return gles_; }
  // The framebuffer size in pixels (larger than the window size on high-density displays).
  void DrawableSize(int* width, int* height) const;
  void WindowSize(int* width, int* height) const;
  bool fullscreen() const;
  void SetFullscreen(bool on);
  // 0 off, 1 every vertical blank, 2 every second; applied only when it changes.
  void SetVSync(int count);
  void Swap() { SDL_GL_SwapWindow(window_); }

 private:
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool gles_ = false;
  bool ownsVideo_ = false;
  int vsync_ = -1;
};

}  // namespace cg
