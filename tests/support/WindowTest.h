// WindowTest.h -- the base of every test that opens a real window: SDL's offscreen driver when
// there is no display (a real GL context through EGL, no X server), no sound device, the screen
// and quality state put back afterwards, and a skip on a machine with no GL context at all.
#pragma once

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "platform/app/sdl/SdlWindow.h"
#include "platform/core/Screen.h"
#include "platform/render/QualitySettings.h"

namespace cg {

class WindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
      setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
  }
  // A derived SetUp calls this first and returns when IsSkipped().
  void SetUp() override {
    SetUpTestSuite();  // also for suites that declare their own
    savedScreen_ = Screen::State();
    savedQuality_ = QualitySettings::State();
    SdlWindow probe;
    WindowConfig config;
    config.width = 64;
    config.height = 64;
    config.hidden = true;
    std::string why;
    if (!probe.Open(config, &why)) GTEST_SKIP() << "no GL context: " << why;
  }
  void TearDown() override {
    Screen::State() = savedScreen_;
    QualitySettings::State() = savedQuality_;
  }

 private:
  ScreenState savedScreen_;
  QualityState savedQuality_;
};

// Real input as SDL reports it, pushed into the queue the window loop polls. Points are SDL
// window coordinates (origin top-left); finger positions are 0..1 of the window.
inline void PushMouseMotion(SDL_Point at) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
  e.motion.x = at.x;
  e.motion.y = at.y;
  SDL_PushEvent(&e);
}

// `type` is SDL_KEYDOWN or SDL_KEYUP.
inline void PushKey(Uint32 type, SDL_Keycode key) {
  SDL_Event e{};
  e.type = type;
  e.key.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = key;
  SDL_PushEvent(&e);
}

// `type` is SDL_MOUSEBUTTONDOWN or SDL_MOUSEBUTTONUP, of the left button.
inline void PushMouseButton(Uint32 type, SDL_Point at) {
  SDL_Event e{};
  e.type = type;
  e.button.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  e.button.x = at.x;
  e.button.y = at.y;
  SDL_PushEvent(&e);
}

// `type` is SDL_FINGERDOWN, SDL_FINGERMOTION or SDL_FINGERUP, of one finger.
inline void PushFinger(Uint32 type, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = 7;
  e.tfinger.x = x;
  e.tfinger.y = y;
  e.tfinger.pressure = 1.0f;
  SDL_PushEvent(&e);
}

}  // namespace cg
