// SdlApp.cpp -- the windowed main loop.
#include "platform/app/sdl/SdlApp.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/app/GameServices.h"
#include "platform/app/sdl/SdlWindow.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/audio/sdl/SdlAudio.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/input/sdl/SdlInput.h"
#include "platform/io/sdl/SdlClipboard.h"
#include "platform/render/Screenshot.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/replay/FrameStep.h"

namespace cg {

namespace {

// Draws in the frame's render phase, so a scene switched at the end of the frame is drawn
// from its first full frame on.
class RenderHook final : public FrameListener {
 public:
  RenderHook(GlRenderer& renderer, SdlWindow& window) : renderer_(renderer), window_(window) {}
  // Draws at the current framebuffer size, asked for anew on each call so a resize needs no notice
  // here. The flag tells the loop that this step really produced a picture.
  void OnRender(World& world) override {
    int w = 0, h = 0;
    window_.DrawableSize(&w, &h);
    renderer_.Render(world.activeScene(), w, h);
    rendered = true;
  }
  bool rendered = false;

 private:
  GlRenderer& renderer_;
  SdlWindow& window_;
};

// Takes a difference of two counter readings; subtracting as integers first keeps precision that
// large absolute values would lose as doubles.
double Seconds(Uint64 ticks) {
  return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

// Sets up in dependency order: window and GL context, renderer, screen state, then hook and
// services. Both early returns come before the world is touched, so they need no cleanup. Every
// later exit is a break out of the loop, which leads to the shared teardown at the end.
WindowedResult RunWindowedLoop(const AppOptions& options, World& world,
                               const std::function<void(World&)>& eachFrame) {
  WindowedResult result;
  SdlWindow window;
  WindowConfig config;
  config.width = options.windowWidth;
  config.height = options.windowHeight;
  config.fullscreen = options.fullscreen;
  if (!window.Open(config, &result.error)) return result;
  // Declared after the window so that it is destroyed first, while the window object still exists.
  GlRenderer renderer;
  if (!renderer.Init(window.gles(), &result.error)) {
    result.error = "renderer: " + result.error;
    return result;
  }
  result.opened = true;

  // The screen is the window's framebuffer until the game asks for a lower render resolution.
  ScreenState& screen = Screen::State();
  int drawW = 0, drawH = 0;
  window.DrawableSize(&drawW, &drawH);
  screen.width = std::max(1, drawW);
  screen.height = std::max(1, drawH);
  screen.fullScreen = window.fullscreen();
  screen.resolutionRequested = false;
  float scaleX = 1.0f, scaleY = 1.0f;  // render resolution over framebuffer size

  RenderHook hook(renderer, window);
  world.AddListener(&hook);
  std::unique_ptr<AudioBackend> audio = CreateSdlAudioBackend();
  // Wraps the SDL backend through a raw pointer, so it is declared after it and destroyed before
  // it.
  std::unique_ptr<RecordingAudioBackend> recorder;
  if (!options.recordAudioPath.empty())
    recorder = std::make_unique<RecordingAudioBackend>(audio.get(), options.recordAudioPath);
  SdlInput input;
  const ScopedSdlClipboard clipboard;
  InstallGameServices(world, &input,
                      recorder ? static_cast<AudioBackend*>(recorder.get()) : audio.get());

  // Three separate reasons for silence. Sound returns only when all are clear: a window restored
  // without focus stays muted until the focus event arrives.
  bool minimized = false, background = false, unfocused = false;
  auto updatePause = [&] {
    AudioSystem::Instance().SetGlobalPause(minimized || background || unfocused);
  };
  // Keeps the render scale across resizes. With a 1920x1080 framebuffer and a requested 960x540
  // the scale is 0.5, so a resize to 1600x900 gives the game 800x450.
  auto applyDrawableSize = [&] {
    window.DrawableSize(&drawW, &drawH);
    // An empty framebuffer leaves the last usable screen size in place.
    if (drawW <= 0 || drawH <= 0) return;
    screen.width = std::max(1, static_cast<int>(static_cast<float>(drawW) * scaleX));
    screen.height = std::max(1, static_cast<int>(static_cast<float>(drawH) * scaleY));
    screen.fullScreen = window.fullscreen();
  };

  const Uint64 start = SDL_GetPerformanceCounter();
  Uint64 last = start;
  double loopSeconds = 0.0;
  bool firstFrame = true;
  while (true) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT:
          world.Quit();
          break;
        case SDL_APP_WILLENTERBACKGROUND:
          background = true;
          updatePause();
          break;
        case SDL_APP_DIDENTERFOREGROUND:
          background = false;
          updatePause();
          break;
        case SDL_WINDOWEVENT:
          // This break leaves only the switch, so events of other windows still reach the input
          // backend below.
          if (e.window.windowID != window.id()) break;
          switch (e.window.event) {
            case SDL_WINDOWEVENT_CLOSE:
              world.Quit();
              break;
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN:
              minimized = true;
              updatePause();
              break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_MAXIMIZED:
              minimized = false;
              updatePause();
              break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
              unfocused = true;
              updatePause();
              break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
              unfocused = false;
              updatePause();
              break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
              applyDrawableSize();
              break;
            default:
              break;
          }
          break;
        default:
          break;
      }
      // Input sees every polled event, including those already handled above.
      input.HandleEvent(e);
    }
    if (world.quitRequested()) break;

    // Hidden: hold the game where it is and do not count the time away as a frame.
    if (minimized || background) {
      // Passing null leaves the event queued for the poll loop, which handles it on the next pass.
      // The timeout bounds the wait to 100 ms. Mere loss of focus does not come here: the game
      // keeps running, silently.
      SDL_WaitEventTimeout(nullptr, 100);
      last = SDL_GetPerformanceCounter();
      continue;
    }

    // The game asked for a render resolution (graphics level) or a full-screen change.
    if (screen.resolutionRequested) {
      screen.resolutionRequested = false;
      // A full-screen change takes precedence: the framebuffer size changes with it, so the scale
      // returns to 1 and the requested width and height are not used.
      if (screen.requestedFullScreen != window.fullscreen()) {
        window.SetFullscreen(screen.requestedFullScreen);
        scaleX = scaleY = 1.0f;
        applyDrawableSize();
      } else if (drawW > 0 && drawH > 0) {
        // The scale is remembered for later resizes, while the screen takes the requested size
        // directly and so avoids a rounding loss.
        scaleX = static_cast<float>(std::max(1, screen.requestedWidth)) / static_cast<float>(drawW);
        scaleY =
            static_cast<float>(std::max(1, screen.requestedHeight)) / static_cast<float>(drawH);
        screen.width = std::max(1, screen.requestedWidth);
        screen.height = std::max(1, screen.requestedHeight);
      }
    }
    window.SetVSync(screen.vSyncCount);

    Uint64 now = SDL_GetPerformanceCounter();
    // A still shows a moment of game time, however slowly the frames are drawn.
    double dt = firstFrame ? 1.0 / 60.0 : Seconds(now - last);
    // Screenshot runs advance by the fixed step, so the captured moment does not depend on drawing
    // speed.
    if (!options.screenshotPath.empty()) dt = options.fixedDt;
    last = now;
    firstFrame = false;
    if (eachFrame) eachFrame(world);
    // The step actually taken may come from elsewhere than dt, or be absent, which ends the loop.
    // The hook has already run for that pass.
    const std::optional<double> step = TakeFrameStep(dt);
    if (!step) break;
    // Cleared before each step so that a picture from an earlier frame cannot satisfy the
    // screenshot test below.
    hook.rendered = false;
    world.Step(*step);
    ++result.frames;
    // Sums game time, which decides the screenshot moment and the seconds limit; the result
    // reports real time instead.
    loopSeconds += *step;

    if (!options.screenshotPath.empty() && loopSeconds >= options.screenshotAfter &&
        hook.rendered) {
      int w = 0, h = 0;
      window.DrawableSize(&w, &h);
      std::vector<std::uint8_t> pixels;
      // Pixels are read before the swap, because the back buffer's contents are undefined after
      // it. A failed read skips the file write.
      result.screenshotWritten = renderer.ReadWindowPixels(w, h, &pixels) &&
                                 Screenshot::WritePng(options.screenshotPath, w, h, pixels);
      if (!result.screenshotWritten)
        Log::Error("Could not write the screenshot " + options.screenshotPath);
      else
        Log::Info("Screenshot written to " + options.screenshotPath);
      result.lastFrame = renderer.stats();
      break;
    }
    window.Swap();
    result.lastFrame = renderer.stats();
    if (options.frames && result.frames >= *options.frames) break;
    if (options.seconds && loopSeconds >= *options.seconds) break;

    // The frame-rate cap, unless vertical sync paces the loop.
    int target = screen.targetFrameRate;
    if (screen.vSyncCount == 0 && target > 0) {
      // The deadline counts from the start of this frame, so work already done shortens the wait.
      // At a target of 50 the frame lasts 20 ms; after 5.5 ms of work 14.5 ms are left.
      double frameEnd = Seconds(now - start) + 1.0 / target;
      for (;;) {
        double left = frameEnd - Seconds(SDL_GetPerformanceCounter() - start);
        if (left <= 0.0) break;
        // Sleeps to about 1 ms short of the deadline, since a delay may overrun, and spins through
        // the rest. With 14.5 ms left it sleeps 13 ms, then polls the counter.
        if (left > 0.002) SDL_Delay(static_cast<Uint32>((left - 0.001) * 1000.0));
      }
    }
  }
  result.quitRequested = world.quitRequested();
  // Includes time spent minimized or in the background, unlike the game time summed in the loop.
  result.seconds = Seconds(SDL_GetPerformanceCounter() - start);

  // The loop can end while unfocused or hidden, so the shared audio system's pause is lifted here.
  AudioSystem::Instance().SetGlobalPause(false);
  // Services go while the input and audio backends they point to are still alive; the hook, also a
  // local, must be removed before returning.
  UninstallGameServices(world);
  world.RemoveListener(&hook);
  return result;
}

int RunWindowed(const AppOptions& options, World& world) {
  WindowedResult r = RunWindowedLoop(options, world);
  if (!r.opened) {
    Log::Error("Could not open the game window: " + r.error);
    return 1;
  }
  // Quitting or reaching a limit before the screenshot was taken also counts as failure.
  if (!options.screenshotPath.empty() && !r.screenshotWritten) return 1;
  return 0;
}

}  // namespace cg
