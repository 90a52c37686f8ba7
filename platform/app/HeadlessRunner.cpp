// HeadlessRunner.cpp -- the fixed-step loop of headless runs, tests and bots.
#include "platform/app/HeadlessRunner.h"

#include <chrono>
#include <cmath>
#include <thread>

#include "platform/replay/FrameStep.h"

namespace cg {

// Runs the world as fast as the machine allows, or paced to real time if asked, one step per pass.
// A clock local to this function stands in for the installed wall clock during the run, so game
// dates follow simulated time. Each pass calls the hook, takes a step, advances the world and then
// the clock, in that order.
HeadlessResult RunHeadless(const AppOptions& options, World& world,
                           const std::function<void(World&)>& eachFrame) {
  const std::int64_t startMs = InstalledWallClock().NowUtcMs();
  SimulatedClock clock(startMs, InstalledWallClock().LocalOffsetMinutes());
  SetWallClock(&clock);
  HeadlessResult result;
  // Count frames instead of summing seconds so the end does not drift with rounding.
  std::int64_t limit = -1;
  if (options.frames) limit = *options.frames;
  if (options.seconds) {
    // Rounds a partial frame up: 0.25 s at 0.1 s per step gives 3 frames. The small subtraction
    // stops a quotient a hair above a whole number from adding a frame.
    auto bySeconds =
        static_cast<std::int64_t>(std::ceil(*options.seconds / options.fixedDt - 1e-9));
    limit = limit < 0 ? bySeconds : std::min(limit, bySeconds);
  }
  const auto realStart = std::chrono::steady_clock::now();
  while ((limit < 0 || result.frames < limit) && !world.quitRequested()) {
    if (options.realtime) {
      const auto due =
          realStart +
          std::chrono::duration_cast<std::chrono::steady_clock::duration>(
              std::chrono::duration<double>(static_cast<double>(result.frames) * options.fixedDt));
      std::this_thread::sleep_until(due);
    }
    if (eachFrame) eachFrame(world);
    const std::optional<double> step = TakeFrameStep(options.fixedDt);
    if (!step) break;
    world.Step(*step);
    ++result.frames;
    result.seconds = static_cast<double>(result.frames) * options.fixedDt;
    clock.SetUtcMs(startMs + std::llround(result.seconds * 1000.0));
  }
  result.quitRequested = world.quitRequested();
  // The clock is a local, so it must be uninstalled before it goes out of scope.
  SetWallClock(nullptr);
  return result;
}

}  // namespace cg
