// Log.h -- the engine log: information, warning and error lines of plain text.
//
// Lines go to stderr (unless muted) and to every active LogCapture, so tests can assert on
// exactly what a behaviour wrote. Counters let a headless run report how many errors it saw.
#pragma once

#include <cstddef>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace cg {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level = LogLevel::Info;
  std::string text;
};

class Log {
 public:
  static void Info(std::string_view text) { Write(LogLevel::Info, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }
  static void Write(LogLevel level, std::string_view text);

  // Lines below this level are not printed (they still reach captures and counters).
  static void SetPrintLevel(LogLevel level);
  static void SetMuted(bool muted);
  static std::size_t Count(LogLevel level);
  static void ResetCounts();
};

// Runs f; true when it returned, false after failed(message) when it threw. The frame's hooks,
// listeners and UI events use it so one failing part does not end the game; a call that returns
// makes no text (the frame runs thousands of them).
template <class F, class Failed>
bool RunCatching(F&& f, Failed&& failed) {
  try {
    f();
    return true;
  } catch (const std::exception& e) {
    failed(std::string_view(e.what()));
  } catch (...) {
    failed(std::string_view("an unknown exception"));
  }
  return false;
}

// Records every line written while it lives. Captures nest; each sees all lines.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& lines() const { return lines_; }
  bool Contains(std::string_view text) const;
  bool Contains(LogLevel level, std::string_view text) const;
  std::size_t Count(LogLevel level) const;
  void Clear() { lines_.clear(); }

 private:
  friend class Log;
  std::vector<LogLine> lines_;
};

}  // namespace cg
