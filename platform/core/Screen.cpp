// Screen.cpp -- the process-wide screen state.
#include "platform/core/Screen.h"

namespace cg {

ScreenState& Screen::State() {
  // Built on the first call; later calls return the same object.
  static ScreenState state;
  return state;
}

void Screen::SetResolution(int width, int height, bool fullScreen) {
  ScreenState& s = State();
  // Anything below 1 becomes 1, so (0, -5) gives 1 by 1.
  s.width = width > 0 ? width : 1;
  s.height = height > 0 ? height : 1;
  s.fullScreen = fullScreen;
  s.resolutionRequested = true;
  // The request carries the clamped size, not the raw arguments.
  s.requestedWidth = s.width;
  s.requestedHeight = s.height;
  s.requestedFullScreen = fullScreen;
}

}  // namespace cg
