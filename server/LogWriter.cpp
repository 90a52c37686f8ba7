// LogWriter.cpp -- per-thread buffers, a cached time of day, and the writer thread.
#include "server/LogWriter.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <ctime>
#include <utility>

namespace cg::server {

namespace {

// Each logging thread formats lines into its own buffer, and a background thread gathers the
// buffers about every 200 ms and writes them to the descriptor. Mine finds the calling thread's
// buffer through a thread-local table keyed by writer id, Append adds to it under that buffer's
// mutex, and WriteOut swaps the texts out before writing. Flush runs the same WriteOut on the
// caller's thread. Lines of one thread stay in order, but the output is grouped by buffer, not
// sorted by time across threads.
constexpr auto kWriteEvery = std::chrono::milliseconds(200);

// Ids start at 1 so that the 0 in an unused slot of a thread's table matches no writer. They are
// counted up, not taken from addresses, so a slot left by a destroyed writer does not match a new
// one.
std::atomic<std::uint64_t> logWriterIds{1};

// The UTC time of day as "2027-01-01T12:00:00.123Z", the seconds formatted once a second.
struct TimeText {
  std::int64_t second = -1;
  char text[32] = {};  // "YYYY-MM-DDTHH:MM:SS."

  // The returned view points into the caller's array and is valid only as long as that is.
  std::string_view Now(char (&out)[32]) {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
    std::int64_t s = ms / 1000;
    if (s != second) {
      second = s;
      std::time_t t = static_cast<std::time_t>(s);
      std::tm tm{};
      gmtime_r(&t, &tm);
      std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S.", &tm);
    }
    std::size_t n = std::char_traits<char>::length(text);
    std::char_traits<char>::copy(out, text, n);
    int milli = static_cast<int>(ms % 1000);
    // Padded by hand to three digits: 45 ms gives 0, 4, 5.
    out[n] = static_cast<char>('0' + milli / 100);
    out[n + 1] = static_cast<char>('0' + milli / 10 % 10);
    out[n + 2] = static_cast<char>('0' + milli % 10);
    out[n + 3] = 'Z';
    return {out, n + 4};
  }
};

// A thread may log to a few writers (tests run several servers in one process).
struct ThreadLogState {
  std::array<std::pair<std::uint64_t, void*>, 4> buffers{};
  std::size_t next = 0;
  TimeText time;
};
thread_local ThreadLogState threadLog;

bool WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    // write may accept only part of the text, so the loop goes on from what was taken. An
    // interrupted call is repeated; another error or a zero return gives up on the rest.
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

LogWriter::LogWriter(int fd) : fd_(fd), id_(logWriterIds.fetch_add(1)) {
  thread_ = std::thread([this] { Run(); });
}

LogWriter::~LogWriter() {
  {
    // Setting the flag under the mutex keeps Run from missing the wake-up between testing stop_
    // and going to sleep.
    std::lock_guard lock(wakeMutex_);
    stop_ = true;
  }
  wake_.notify_one();
  thread_.join();
  // Picks up lines appended after the thread's last pass; the join comes first, so nothing else is
  // writing.
  WriteOut();
}

LogWriter::Buffer& LogWriter::Mine() {
  for (auto& [writer, buffer] : threadLog.buffers)
    if (writer == id_) return *static_cast<Buffer*>(buffer);
  auto b = std::make_unique<Buffer>();
  // Slots are reused in turn. A thread that uses a fifth writer overwrites its oldest slot, and on
  // returning to that writer gets a second buffer. The first one stays in buffers_, so its lines
  // are still written.
  auto& slot = threadLog.buffers[threadLog.next++ % threadLog.buffers.size()];
  slot = {id_, b.get()};
  std::lock_guard lock(buffersMutex_);
  buffers_.push_back(std::move(b));
  return *static_cast<Buffer*>(slot.second);
}

void LogWriter::Append(Buffer& b, std::string_view line) {
  std::lock_guard lock(b.mutex);
  if (b.text.size() + line.size() > kMaxBufferedBytes) {
    ++b.dropped;
    return;
  }
  b.text.append(line);
}

void LogWriter::Line(std::string_view level, std::string_view text) {
  Buffer& b = Mine();
  char time[32];
  std::string line;
  line.reserve(32 + level.size() + text.size());
  line.append(threadLog.time.Now(time));
  line += ' ';
  line.append(level);
  line += ' ';
  line.append(text);
  line += '\n';
  Append(b, line);
}

void LogWriter::Request(std::string_view method, std::string_view path, int status,
                        double milliseconds, std::string_view address) {
  Buffer& b = Mine();
  char line[384];
  std::size_t n = 0;
  auto put = [&](std::string_view s) {
    // Room shrinks to zero at 383 bytes, so put cuts text instead of running past the array.
    std::size_t k = std::min(s.size(), sizeof line - 1 - n);
    std::char_traits<char>::copy(line + n, s.data(), k);
    n += k;
  };
  char time[32];
  put(threadLog.time.Now(time));
  put(" info ");
  put(method.substr(0, 16));
  put(" ");
  // Paths are echoed: printable and short.
  for (char c : path.substr(0, 80)) {
    // Spaces, control characters and bytes outside ASCII become question marks, so a path cannot
    // break the line or add a field: "/a b" is logged as "/a?b".
    char shown = (c > 32 && c < 127) ? c : '?';
    put(std::string_view(&shown, 1));
  }
  char number[32];
  auto r = std::to_chars(number, number + sizeof number, status);
  put(" ");
  put(std::string_view(number, static_cast<std::size_t>(r.ptr - number)));
  r = std::to_chars(number, number + sizeof number, milliseconds, std::chars_format::fixed, 3);
  put(" ");
  put(std::string_view(number, static_cast<std::size_t>(r.ptr - number)));
  put("ms ");
  put(address.substr(0, 64));
  put("\n");
  line[n - 1] = '\n';  // a cut line still ends its line
  Append(b, std::string_view(line, n));
}

void LogWriter::WriteOut() {
  // Held through both gathering and writing, so a Flush during the writer thread's pass waits for
  // it, and a thread's older lines cannot come out after its newer ones.
  std::lock_guard writing(writeMutex_);
  // The pointers outlive buffersMutex_ here because buffers are only added while the writer
  // exists.
  std::vector<Buffer*> all;
  {
    std::lock_guard lock(buffersMutex_);
    for (auto& b : buffers_)
      all.push_back(b.get());
  }
  std::string out;
  for (Buffer* b : all) {
    std::string text;
    std::uint64_t dropped = 0;
    {
      std::lock_guard lock(b->mutex);
      // The swap empties the buffer at once, so a logging thread waits at most for this and not
      // for the output.
      std::swap(text, b->text);
      std::swap(dropped, b->dropped);
    }
    out += text;
    if (dropped > 0)
      out += std::to_string(dropped) + " log lines dropped: the log output is stuck\n";
  }
  if (!out.empty()) WriteAll(fd_, out);
}

void LogWriter::Flush() {
  WriteOut();
}

void LogWriter::Run() {
  std::unique_lock lock(wakeMutex_);
  while (!stop_) {
    wake_.wait_for(lock, kWriteEvery, [&] { return stop_; });
    // Unlocked during the write so the destructor can set stop_ meanwhile; the loop condition then
    // sees it.
    lock.unlock();
    WriteOut();
    lock.lock();
  }
}

}  // namespace cg::server
