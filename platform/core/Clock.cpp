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
ClockTap* g_clockTap = nullptr;

// What WallClock() hands out while a tap is set: each reading passes through the tap.
class TappedClock final : public Clock {
 public:
  const Clock* installed = nullptr;
  std::int64_t NowUtcMs() const override { return g_clockTap->NowUtcMs(*installed); }
  int LocalOffsetMinutes() const override { return g_clockTap->LocalOffsetMinutes(*installed); }
};

}  // namespace

Clock& InstalledWallClock() {
  static SystemClock system;
  return g_clock ? *g_clock : system;
}

Clock& WallClock() {
  Clock& installed = InstalledWallClock();
  if (!g_clockTap) return installed;
  static TappedClock tapped;
  tapped.installed = &installed;
  return tapped;
}
void SetWallClock(Clock* clock) {
  g_clock = clock;
}
void SetWallClockTap(ClockTap* tap) {
  g_clockTap = tap;
}

}  // namespace cg
