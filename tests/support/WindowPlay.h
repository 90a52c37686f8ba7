// WindowPlay.h -- what a player does in a real window, frame by frame: keys tapped or held,
// widgets clicked where they show on screen, the mouse moved. Every act is a real SDL event
// pushed into the queue the window loop polls.
#pragma once

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "platform/app/AppOptions.h"
#include "platform/app/sdl/SdlApp.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/WindowTest.h"

namespace cg {

// One act at a frame: a key tapped (or held, or let go), a click on a widget found by its path
// when the frame comes, a click at a point of the screen, or the mouse moved by some pixels.
struct WindowAct {
  SDL_Keycode key = SDLK_UNKNOWN;
  std::string click;
  std::function<Vector2()> clickAt;  // a point of the screen in pixels, bottom left origin
  int mouseDx = 0;
  bool hold = false;  // the key stays down until a later act lets it go
  bool release = false;
};
inline WindowAct Tap(SDL_Keycode key) {
  WindowAct a;
  a.key = key;
  return a;
}
inline WindowAct Hold(SDL_Keycode key) {
  WindowAct a = Tap(key);
  a.hold = true;
  return a;
}
inline WindowAct LetGo(SDL_Keycode key) {
  WindowAct a = Tap(key);
  a.release = true;
  return a;
}
inline WindowAct ClickOn(std::string path) {
  WindowAct a;
  a.click = std::move(path);
  return a;
}
inline WindowAct ClickAt(std::function<Vector2()> point) {
  WindowAct a;
  a.clickAt = std::move(point);
  return a;
}
inline WindowAct MoveMouse(int dx) {
  WindowAct a;
  a.mouseDx = dx;
  return a;
}

// Runs `frames` frames of the window loop of `world` (options.windowWidth x windowHeight), doing
// each act at its frame (counted from this call); `check` runs before the acts of every frame.
// A click presses the left button and lets it go two frames later.
inline WindowedResult PlayInWindow(AppOptions& options, World& world, int frames,
                                   const std::map<std::int64_t, WindowAct>& acts,
                                   const std::function<void(std::int64_t)>& check) {
  const int width = options.windowWidth, height = options.windowHeight;
  SDL_Point held{};
  std::int64_t releaseAt = -1;
  options.frames = frames;
  const std::int64_t first = world.time().frameCount;
  return RunWindowedLoop(options, world, [&](World& w) {
    const std::int64_t frame = w.time().frameCount - first;
    if (check) check(frame);
    if (frame == releaseAt) PushMouseButton(SDL_MOUSEBUTTONUP, held);
    auto it = acts.find(frame);
    if (it == acts.end()) return;
    const WindowAct& act = it->second;
    if (act.key != SDLK_UNKNOWN) {
      if (!act.release) PushKey(SDL_KEYDOWN, act.key);
      if (!act.hold) PushKey(SDL_KEYUP, act.key);
    }
    if (act.mouseDx != 0) {
      SDL_Event e{};
      e.type = SDL_MOUSEMOTION;
      e.motion.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
      e.motion.x = width / 2 + act.mouseDx;
      e.motion.y = height / 2;
      e.motion.xrel = act.mouseDx;
      SDL_PushEvent(&e);
    }
    if (!act.click.empty() || act.clickAt) {
      Vector2 p;
      if (act.clickAt) {
        p = act.clickAt();
      } else {
        GameObject* go = w.activeScene()->Find(act.click);
        ASSERT_NE(go, nullptr) << act.click;
        p = RectTransform::ScreenRectOf(*go).center();
      }
      // The screen is the window's framebuffer: pixels from the bottom to points from the top.
      held = SDL_Point{static_cast<int>(p.x * width / Screen::width()),
                       static_cast<int>((Screen::height() - p.y) * height / Screen::height())};
      PushMouseMotion(held);
      PushMouseButton(SDL_MOUSEBUTTONDOWN, held);
      releaseAt = frame + 2;
    }
  });
}

}  // namespace cg
