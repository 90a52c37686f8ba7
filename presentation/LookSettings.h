// LookSettings.h -- what the first-person look reads of the frame-rate counter (`FPSControl`)
// and the graphics settings (`SettingsControl`), which live above it in menus/. Each implements
// its reading and is found by type under "GameSetttings".
#pragma once

namespace cg {

// The turn rate grows with the measured frame rate.
class FrameRateMeter {
 public:
  virtual ~FrameRateMeter() = default;
  // `currentFPS`: frames a second, averaged.
  virtual float MeasuredFps() const = 0;
};

// A finger's drag is scaled back by the render scale in force.
class RenderScaleSetting {
 public:
  virtual ~RenderScaleSetting() = default;
  // `resolutionScale`: the render resolution over the screen's.
  virtual float RenderScale() const = 0;
};

}  // namespace cg
