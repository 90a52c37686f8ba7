// Application.h -- the frame-rate target the window backend paces its main loop by.
#pragma once

#include "platform/core/Screen.h"

namespace cg {

class Application {
 public:
  // Frames per second; -1 (or 0) for as fast as the platform allows (or vsync).
  static int targetFrameRate() { return Screen::State().targetFrameRate; }
  static void SetTargetFrameRate(int fps) { Screen::State().targetFrameRate = fps > 0 ? fps : -1; }
};

}  // namespace cg
