// Screen.h -- the size of the drawing surface and the display options the game may change.
//
// The headless runner and tests keep the values they are given; the window backend updates
// width and height when the window changes and applies resolution and frame-rate requests.
#pragma once

namespace cg {

struct ScreenState {
  int width = 1280;  // pixels of the drawing surface
  int height = 720;
  bool fullScreen = false;
  float dpi = 96.0f;
  int targetFrameRate = -1;  // -1: as fast as the platform allows (or vsync)
  int vSyncCount = 0;        // 0 off, 1 every vertical blank, 2 every second one
  // A request to change the render resolution, set by SetResolution, taken by the backend.
  bool resolutionRequested = false;
  int requestedWidth = 0;
  int requestedHeight = 0;
  bool requestedFullScreen = false;
};

class Screen {
 public:
  static ScreenState& State();
  static int width() { return State().width; }
  static int height() { return State().height; }
  static bool fullScreen() { return State().fullScreen; }
  static float dpi() { return State().dpi; }
  // Takes effect at once for readers; the window backend resizes its render target to match.
  static void SetResolution(int width, int height, bool fullScreen);
};

}  // namespace cg
