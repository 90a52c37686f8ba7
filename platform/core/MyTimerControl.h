// MyTimerControl.h -- one-shot countdown in milliseconds of wall-clock time: it runs on while
// the game is paused and ignores the time scale. The owner starts it and polls it.
#pragma once

#include <cstdint>

namespace cg {

class MyTimerControl {
 public:
  std::int64_t startTime = 0;       // ms since 1970-01-01 UTC at the start
  std::int64_t durationMillis = 0;  // ms
  bool isRunning = false;

  // Starts (or restarts) the countdown from now.
  void StartTimer(std::int64_t durationMillis);
  // True exactly once: at the first poll at or after the end of a running countdown.
  bool IsTimeUp();
  // Like IsTimeUp, but a stopped or never-started timer also counts as elapsed.
  bool IsTimeUpAlways();
  // 0 when stopped; negative once over and not yet polled. Changes nothing.
  std::int64_t TimeRemaining() const;
  void StopTimer();

 private:
  bool Elapsed() const;
};

}  // namespace cg
