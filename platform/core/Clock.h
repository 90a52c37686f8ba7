// Clock.h -- the wall clock. The app reads the system clock; headless runs and tests use a
// simulated clock that the frame loop advances, so a 20 s countdown costs no real seconds.
#pragma once

#include <cstdint>
#include <memory>

namespace cg {

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since 1970-01-01 UTC.
  virtual std::int64_t NowUtcMs() const = 0;
  // Offset of local time from UTC, in minutes, at the present moment.
  virtual int LocalOffsetMinutes() const = 0;
  std::int64_t NowLocalMs() const {
    return NowUtcMs() + std::int64_t{LocalOffsetMinutes()} * 60000;
  }
};

class SystemClock final : public Clock {
 public:
  std::int64_t NowUtcMs() const override;
  int LocalOffsetMinutes() const override;
};

class SimulatedClock final : public Clock {
 public:
  explicit SimulatedClock(std::int64_t startUtcMs = 1798761600000, int localOffsetMinutes = 0)
      : nowMs_(startUtcMs), offset_(localOffsetMinutes) {}
  std::int64_t NowUtcMs() const override { return nowMs_; }
  int LocalOffsetMinutes() const override { return offset_; }
  void AdvanceMs(std::int64_t ms) { nowMs_ += ms; }
  void AdvanceSeconds(double s) { nowMs_ += static_cast<std::int64_t>(s * 1000.0 + 0.5); }
  void SetUtcMs(std::int64_t ms) { nowMs_ = ms; }
  void SetLocalOffsetMinutes(int minutes) { offset_ = minutes; }

 private:
  std::int64_t nowMs_;
  int offset_;
};

// The clock behaviours read. Defaults to a SystemClock; the headless runner installs a
// SimulatedClock. The installer keeps ownership.
Clock& WallClock();
void SetWallClock(Clock* clock);

// Sees every reading of the wall clock, whichever clock is installed: a replay's recorder keeps
// each one, its player answers each one with the recorded value.
class ClockTap {
 public:
  virtual ~ClockTap() = default;
  virtual std::int64_t NowUtcMs(const Clock& installed) = 0;
  virtual int LocalOffsetMinutes(const Clock& installed) = 0;
};
// nullptr: readings go straight to the installed clock. The installer keeps ownership.
void SetWallClockTap(ClockTap* tap);
// The installed clock past any tap: for a frame loop that sets up a clock of its own, which is
// no reading of the game's.
Clock& InstalledWallClock();

}  // namespace cg
