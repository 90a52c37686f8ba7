// LogWriter.h -- the server's log, off the request path: each thread appends its lines to a
// buffer of its own, and one writer thread empties the buffers into the output a few times a
// second (at once for `Flush`). A thread whose buffer is full (the output stuck) drops its
// lines and counts them instead of waiting.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace cg::server {

class LogWriter {
 public:
  static constexpr std::size_t kMaxBufferedBytes = 4 << 20;  // per thread

  explicit LogWriter(int fd);  // written with write(2); not closed
  ~LogWriter();                // writes what is left
  LogWriter(const LogWriter&) = delete;
  LogWriter& operator=(const LogWriter&) = delete;

  // One line, "<time> <level> <text>", from any thread.
  void Line(std::string_view level, std::string_view text);
  // One request: "<time> info METHOD PATH STATUS 0.123ms ADDRESS".
  void Request(std::string_view method, std::string_view path, int status, double milliseconds,
               std::string_view address);
  // Writes everything buffered before it returns.
  void Flush();

 private:
  struct Buffer {
    std::mutex mutex;
    std::string text;
    std::uint64_t dropped = 0;
  };
  Buffer& Mine();
  void Append(Buffer& b, std::string_view line);
  void WriteOut();
  void Run();

  const int fd_;
  const std::uint64_t id_;  // tells this writer's per-thread buffers from another's
  std::mutex buffersMutex_;
  std::vector<std::unique_ptr<Buffer>> buffers_;
  std::mutex writeMutex_;  // one writer of the output at a time
  std::mutex wakeMutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace cg::server
