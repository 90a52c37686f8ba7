// Log.cpp -- log sinks: stderr and the active captures.
#include "platform/core/Log.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <mutex>

namespace cg {
namespace {
// Every log call goes through one process-wide state behind one mutex. A write bumps its level's
// counter and copies the line into each registered capture before it decides about stderr, so
// muting and the print level affect printing alone. Captures register when built and leave when
// destroyed; their queries read their own lines without the mutex, so run them when no other
// thread is logging.
struct LogState {
  std::mutex mutex;
  std::vector<LogCapture*> captures;
  // Indexed by the numeric value of LogLevel; a fourth level needs a larger array.
  std::array<std::size_t, 3> counts{};
  LogLevel printLevel = LogLevel::Info;
  bool muted = false;
};
LogState& State() {
  // Built on first use, so logging from another static's constructor finds it ready.
  static LogState state;
  return state;
}
const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "info";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.counts[static_cast<std::size_t>(level)]++;
  for (LogCapture* c : s.captures)
    c->lines_.push_back({level, std::string(text)});
  if (!s.muted && level >= s.printLevel) {
    // A string_view need not end in a zero byte, so the length goes in as the precision.
    std::fprintf(stderr, "[%s] %.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
  }
}
void Log::SetPrintLevel(LogLevel level) {
  std::lock_guard lock(State().mutex);
  State().printLevel = level;
}
void Log::SetMuted(bool muted) {
  std::lock_guard lock(State().mutex);
  State().muted = muted;
}
std::size_t Log::Count(LogLevel level) {
  std::lock_guard lock(State().mutex);
  return State().counts[static_cast<std::size_t>(level)];
}
void Log::ResetCounts() {
  std::lock_guard lock(State().mutex);
  State().counts = {};
}

LogCapture::LogCapture() {
  std::lock_guard lock(State().mutex);
  State().captures.push_back(this);
}
LogCapture::~LogCapture() {
  std::lock_guard lock(State().mutex);
  auto& c = State().captures;
  // Removal is by address, so captures may end in any order.
  c.erase(std::remove(c.begin(), c.end(), this), c.end());
}
bool LogCapture::Contains(std::string_view text) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const LogLine& l) { return l.text.find(text) != std::string::npos; });
}
bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) {
    return l.level == level && l.text.find(text) != std::string::npos;
  });
}
std::size_t LogCapture::Count(LogLevel level) const {
  return static_cast<std::size_t>(std::count_if(
      lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.level == level; }));
}

}  // namespace cg
