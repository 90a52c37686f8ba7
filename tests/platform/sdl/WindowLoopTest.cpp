// WindowLoopTest.cpp -- the windowed loop: limits and quitting, render resolution requests,
// and holding the game while the window is minimised.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "platform/app/AppOptions.h"
#include "platform/app/sdl/SdlApp.h"
#include "platform/app/sdl/SdlWindow.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/QualitySettings.h"
#include "tests/support/WindowTest.h"

namespace cg {
namespace {

// Runs RunWindowedLoop on a real SDL window with small worlds and checks the WindowedResult it
// returns. Each test fills a World, sets limits in the fixture's options_ and, where something has
// to happen in mid-run, passes a callback that picks its moment by w.time().frameCount. QuitAfter
// ends the loop from inside the game, while options_.frames ends it from outside. Quality settings
// do not go through options_: they are set by static calls before the loop starts.
class QuitAfter : public Behaviour {
  CG_COMPONENT(QuitAfter)
 public:
  int frames = 3;
  int seen = 0;
  void Update() override {
    // seen goes up before the comparison, so with frames = 4 the quit comes in the fourth Update
    // and the loop reports 4 frames: the frame that asks for the quit is still counted.
    if (++seen >= frames) World::Current().Quit();
  }
};
CG_REFLECT(QuitAfter, CG_FIELD(frames), CG_FIELD(seen))

class WindowLoopTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // A skip in the base SetUp only returns from that function, so without this check the rest of
    // this one would run on.
    if (IsSkipped()) return;
    // The sizes expected in the tests derive from 200x100: 120x60 is 0.6 of it and 100x50 is half.
    options_.windowWidth = 200;
    options_.windowHeight = 100;
  }
  AppOptions options_;
};

TEST_F(WindowLoopTest, RunsUntilTheGameQuitsOrTheFramesRunOut) {
  World world;
  Scene& scene = world.CreateActiveScene("Loop");
  scene.CreateObject("Main Camera").AddComponent<Camera>();
  scene.CreateObject("Quitter").AddComponent<QuitAfter>().frames = 4;
  WindowedResult r = RunWindowedLoop(options_, world);
  ASSERT_TRUE(r.opened) << r.error;
  EXPECT_TRUE(r.quitRequested);
  EXPECT_EQ(r.frames, 4);
  // The screen is the window's framebuffer.
  EXPECT_EQ(Screen::width(), 200);
  EXPECT_EQ(Screen::height(), 100);

  World world2;
  world2.CreateActiveScene("Loop2");
  // This world has no QuitAfter, so the frame limit alone ends the run and quitRequested stays
  // false.
  options_.frames = 5;
  r = RunWindowedLoop(options_, world2);
  EXPECT_EQ(r.frames, 5);
  EXPECT_FALSE(r.quitRequested);
}

TEST_F(WindowLoopTest, ARequestedResolutionScalesTheRenderTarget) {
  World world;
  world.CreateActiveScene("Loop").CreateObject("Main Camera").AddComponent<Camera>();
  options_.frames = 3;
  QualitySettings::SetQualityLevel(1);
  WindowedResult r = RunWindowedLoop(options_, world, [](World& w) {
    // Asked for on one frame only; lastFrame is read after the loop, so the size has to hold for
    // the frames that follow.
    if (w.time().frameCount == 1)
      Screen::SetResolution(120, 60, Screen::fullScreen());  // 0.6 of the window
  });
  ASSERT_TRUE(r.opened) << r.error;
  EXPECT_EQ(r.lastFrame.renderWidth, 120);
  EXPECT_EQ(r.lastFrame.renderHeight, 60);
  EXPECT_EQ(r.lastFrame.msaaSamples, 0);
  EXPECT_FALSE(r.lastFrame.shadows);  // no light in the scene
  EXPECT_EQ(Screen::width(), 120);

  // Ultra: multisampled, and the quality's own scale on top of the screen's.
  World world2;
  world2.CreateActiveScene("Loop2").CreateObject("Main Camera").AddComponent<Camera>();
  QualitySettings::SetQualityLevel(3);
  // 200x100 times 0.5 gives 100x50. The 120x60 requested in the first loop must not carry over, or
  // the result would be 60x30.
  QualitySettings::SetResolutionScale(0.5f);
  r = RunWindowedLoop(options_, world2);
  EXPECT_EQ(r.lastFrame.renderWidth, 100);
  EXPECT_EQ(r.lastFrame.renderHeight, 50);
  EXPECT_GE(r.lastFrame.msaaSamples, 2);
}

TEST_F(WindowLoopTest, AResizedWindowKeepsTheGamesResolutionScale) {
  World world;
  world.CreateActiveScene("Loop").CreateObject("Main Camera").AddComponent<Camera>();
  options_.frames = 6;
  WindowedResult r = RunWindowedLoop(options_, world, [](World& w) {
    if (w.time().frameCount == 1) Screen::SetResolution(100, 50, false);  // half the window
    // The loop's window is found through the GL context, which is current while the callback runs.
    // The ratio set on frame 1 is 100/200 = 0.5, so 400x300 gives 200x150, even though the
    // window's shape changes from 2:1 to 4:3.
    if (w.time().frameCount == 3) SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 400, 300);
  });
  ASSERT_TRUE(r.opened) << r.error;
  EXPECT_EQ(Screen::width(), 200);
  EXPECT_EQ(Screen::height(), 150);
  EXPECT_EQ(r.lastFrame.renderWidth, 200);
}

TEST_F(WindowLoopTest, AMinimisedWindowHoldsTheGameAndItsSound) {
  World world;
  world.CreateActiveScene("Loop").CreateObject("Main Camera").AddComponent<Camera>();
  options_.frames = 6;
  bool pausedWhileAway = false;
  double timeBefore = 0.0;
  WindowedResult r = RunWindowedLoop(options_, world, [&](World& w) {
    if (w.time().frameCount == 2) {
      timeBefore = w.time().time;
      // The window is not really minimised: the event alone has to make the loop hold the game.
      SDL_Event e{};
      e.type = SDL_WINDOWEVENT;
      e.window.event = SDL_WINDOWEVENT_MINIMIZED;
      e.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
      SDL_PushEvent(&e);
      // Restored half a second later, from SDL's timer thread.
      SDL_AddTimer(
          500,
          [](Uint32, void* param) -> Uint32 {
            // This runs on another thread after e has gone out of scope, so the window ID travels
            // by value inside the pointer and the callback does nothing but push an event, which
            // SDL allows from any thread.
            SDL_Event back{};
            back.type = SDL_WINDOWEVENT;
            back.window.event = SDL_WINDOWEVENT_RESTORED;
            back.window.windowID = static_cast<Uint32>(reinterpret_cast<std::uintptr_t>(param));
            SDL_PushEvent(&back);
            // Zero cancels the timer, so the restore is sent once.
            return 0;
          },
          reinterpret_cast<void*>(static_cast<std::uintptr_t>(e.window.windowID)));
    }
    if (w.time().frameCount == 3) {
      // The first frame after the restore: the time away is not part of it.
      EXPECT_LT(w.time().time - timeBefore, 0.3);
      // Shows that frame 3 was reached, so the time check above really ran. Had the half second
      // away been counted, the difference would be at least 0.5 and miss the 0.3 bound.
      pausedWhileAway = true;
    }
  });
  ASSERT_TRUE(r.opened) << r.error;
  EXPECT_TRUE(pausedWhileAway);
  EXPECT_EQ(r.frames, 6);
  EXPECT_GE(r.seconds, 0.5);  // the loop really waited
  // The audio system is a shared instance, so a pause left on would outlast this loop.
  EXPECT_FALSE(AudioSystem::Instance().globalPause());
}

}  // namespace
}  // namespace cg
