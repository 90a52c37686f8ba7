// SdlApp.h -- the windowed main loop: SDL events, real time, frame pacing, drawing, screenshots.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/app/AppOptions.h"
#include "platform/core/World.h"
#include "platform/render/gl/RenderStats.h"

namespace cg {

struct WindowedResult {
  bool opened = false;  // false: no window or GL context (see error)
  std::string error;
  std::int64_t frames = 0;
  double seconds = 0.0;  // real time the loop ran
  bool quitRequested = false;
  bool screenshotWritten = false;
  RenderStats lastFrame;
};

// Opens the window (options.windowWidth x windowHeight, or full screen), installs the SDL sound
// and input backends, and steps `world` on real time until the game quits, the window closes,
// options.frames / options.seconds run out, or the screenshot (options.screenshotPath, after
// options.screenshotAfter seconds) is written. `eachFrame` runs before every step.
WindowedResult RunWindowedLoop(const AppOptions& options, World& world,
                               const std::function<void(World&)>& eachFrame = nullptr);

// The same, as a process exit code: 0 on success, 1 when the window could not open or the
// screenshot could not be written (the reason is logged).
int RunWindowed(const AppOptions& options, World& world);

}  // namespace cg
