// Clock.cpp -- system clock and the process-wide wall-clock slot.
#include "platform/core/Clock.h"

#include <chrono>
#include <ctime>

namespace cg {

// Reads the system's time and holds one process-wide pointer that can replace that clock.
std::int64_t SystemClock::NowUtcMs() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int SystemClock::LocalOffsetMinutes() const {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_gmtoff is in seconds east of UTC: 19800 gives 330.
  return static_cast<int>(local.tm_gmtoff / 60);
}

namespace {
Clock* g_clock = nullptr;
}
Clock& WallClock() {
  static SystemClock system;
  return g_clock ? *g_clock : system;
}
void SetWallClock(Clock* clock) {
  // Null brings back the system clock.
  g_clock = clock;
}

}  // namespace cg
