// MyTimerControl.cpp -- the countdown, read against cg::WallClock() afresh at every call.
#include "platform/core/MyTimerControl.h"

#include <limits>

#include "platform/core/Clock.h"

namespace cg {

namespace {
// a - b without overflow, saturated at the int64 limits.
std::int64_t SatSub(std::int64_t a, std::int64_t b) {
  std::int64_t r = 0;
  // Subtraction can only overflow upwards when b is negative, so the sign of b picks the limit.
  if (__builtin_sub_overflow(a, b, &r))
    return b < 0 ? std::numeric_limits<std::int64_t>::max()
                 : std::numeric_limits<std::int64_t>::min();
  return r;
}
}  // namespace

void MyTimerControl::StartTimer(std::int64_t durationMillisArg) {
  startTime = WallClock().NowUtcMs();
  durationMillis = durationMillisArg;
  isRunning = true;
}

// Ignores isRunning, so callers check it first. Setting the wall clock back postpones the end.
bool MyTimerControl::Elapsed() const {
  return SatSub(WallClock().NowUtcMs(), startTime) >= durationMillis;
}

bool MyTimerControl::IsTimeUp() {
  if (!isRunning || !Elapsed()) return false;
  // Clearing the flag makes later polls return false until the next StartTimer.
  isRunning = false;
  return true;
}

// Keeps returning true after the end, until a restart.
bool MyTimerControl::IsTimeUpAlways() {
  if (!isRunning) return true;
  if (!Elapsed()) return false;
  isRunning = false;
  return true;
}

std::int64_t MyTimerControl::TimeRemaining() const {
  if (!isRunning) return 0;
  // With 5000 ms set and 7000 passed this gives -2000.
  return SatSub(durationMillis, SatSub(WallClock().NowUtcMs(), startTime));
}

void MyTimerControl::StopTimer() {
  isRunning = false;
}

}  // namespace cg
