// HeadlessRunner.h -- runs the world with no window: fixed time step, simulated wall clock.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/app/AppOptions.h"
#include "platform/core/Clock.h"
#include "platform/core/World.h"

namespace cg {

struct HeadlessResult {
  std::int64_t frames = 0;
  double seconds = 0.0;
  bool quitRequested = false;
};

// Steps `world` by options.fixedDt until options.frames or options.seconds is reached or the
// game quits. With neither limit it runs until the game quits (or a playing replay has no frame
// left; it also gives the steps then). The simulated clock (installed
// as the wall clock for the run) advances by the same step. `eachFrame` runs before every step.
HeadlessResult RunHeadless(const AppOptions& options, World& world,
                           const std::function<void(World&)>& eachFrame = nullptr);

}  // namespace cg
