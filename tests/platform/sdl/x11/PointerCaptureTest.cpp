// PointerCaptureTest.cpp -- holding Space to look holds the pointer in the window (SDL's
// relative mouse mode), so a turn never stops at the window's edge; letting go gives it back.
// Runs under a virtual X server: the offscreen driver has no relative mode.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "platform/app/AppOptions.h"
#include "platform/app/sdl/SdlApp.h"
#include "platform/core/World.h"
#include "tests/support/WindowTest.h"

namespace cg {
namespace {

class PointerCaptureTest : public WindowTest {
 protected:
  void SetUp() override {
    // The X server this suite runs under, even where the environment asks for another driver.
    if (std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "x11", 1);
    WindowTest::SetUp();
  }
};

TEST_F(PointerCaptureTest, SpaceHeldHoldsThePointerAndItsReleaseLetsGo) {
  ASSERT_TRUE(std::getenv("DISPLAY")) << "needs an X server (ctest runs it under xvfb-run)";
  World world;
  world.CreateActiveScene("Look");
  AppOptions options;
  options.windowWidth = 320;
  options.windowHeight = 200;
  options.frames = 14;
  bool before = true, whileHeld = false, afterRelease = true;
  WindowedResult r = RunWindowedLoop(options, world, [&](World& w) {
    const auto frame = w.time().frameCount;
    if (frame == 2) before = SDL_GetRelativeMouseMode();
    if (frame == 3) PushKey(SDL_KEYDOWN, SDLK_SPACE);
    if (frame == 6) whileHeld = SDL_GetRelativeMouseMode();
    if (frame == 8) PushKey(SDL_KEYUP, SDLK_SPACE);
    if (frame == 11) afterRelease = SDL_GetRelativeMouseMode();
  });
  ASSERT_TRUE(r.opened) << r.error;
  EXPECT_FALSE(before);
  EXPECT_TRUE(whileHeld) << "Space held did not capture the pointer";
  EXPECT_FALSE(afterRelease) << "letting go of Space did not release the pointer";
}

}  // namespace
}  // namespace cg
