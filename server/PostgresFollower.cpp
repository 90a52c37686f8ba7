// PostgresFollower.cpp -- the listening connection and its thread.
#include "server/PostgresFollower.h"

#include <fcntl.h>
#include <poll.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

namespace cg::server {

// Keeps one listening connection on a thread of its own and hands what it receives to the two
// callbacks. The constructor starts Run and blocks until the first connect, LISTEN and reload have
// succeeded or failed, so a caller gets either a loaded follower or the exception. Run then stays
// in Follow until the connection breaks, and starts over after a pause. mutex_ guards stop_,
// started_ and startError_, while the callbacks run on the follower's thread without it.
PostgresFollower::PostgresFollower(std::string url, int timeoutSeconds,
                                   std::vector<std::string> channels, Reload reload, Heard heard)
    : url_(std::move(url)),
      timeoutSeconds_(timeoutSeconds),
      channels_(std::move(channels)),
      reload_(std::move(reload)),
      heard_(std::move(heard)) {
  if (::pipe2(wakeFds_, O_CLOEXEC | O_NONBLOCK) != 0)
    throw StoreError("PostgreSQL follower: no pipe");
  thread_ = std::thread([this] { Run(); });
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return started_; });
  if (startError_) {
    lock.unlock();
    thread_.join();
    ::close(wakeFds_[0]);
    ::close(wakeFds_[1]);
    std::rethrow_exception(startError_);
  }
}

PostgresFollower::~PostgresFollower() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  changed_.notify_all();
  char byte = 1;
  [[maybe_unused]] ssize_t n = ::write(wakeFds_[1], &byte, 1);
  thread_.join();
  ::close(wakeFds_[0]);
  ::close(wakeFds_[1]);
}

void PostgresFollower::Follow(PGconn* c) {
  for (;;) {
    // The pipe lets the destructor end this wait at once; otherwise stop_ is looked at again after
    // at most 1000 ms.
    pollfd fds[2] = {{PQsocket(c), POLLIN, 0}, {wakeFds_[0], POLLIN, 0}};
    ::poll(fds, 2, 1000);
    {
      std::lock_guard lock(mutex_);
      if (stop_) return;
    }
    if ((fds[0].revents & (POLLIN | POLLERR | POLLHUP)) && !PQconsumeInput(c))
      pg::Fail(c, "change feed");
    // One read can bring several notifications, so the queue is emptied before the next poll.
    while (PGnotify* n = PQnotifies(c)) {
      heard_(n->relname, n->extra);
      PQfreemem(n);
    }
    if (PQstatus(c) != CONNECTION_OK) pg::Fail(c, "change feed");
  }
}

void PostgresFollower::Run() {
  bool first = true;
  for (;;) {
    PGconn* c = nullptr;
    try {
      c = pg::Connect(url_, timeoutSeconds_);
      for (const std::string& channel : channels_)
        pg::Exec(c, ("LISTEN " + channel).c_str());
      reload_(c);
      if (first) {
        std::lock_guard lock(mutex_);
        started_ = true;
        changed_.notify_all();
      }
      first = false;
      Follow(c);
    } catch (const std::exception& e) {
      // Before the first success a failure ends the thread and goes to the constructor, which
      // joins and rethrows; later ones are logged and retried.
      if (first) {
        PQfinish(c);
        std::lock_guard lock(mutex_);
        startError_ = std::current_exception();
        started_ = true;
        changed_.notify_all();
        return;
      }
      spdlog::warn("PostgreSQL: the change feed broke ({}); connecting again", e.what());
    }
    PQfinish(c);
    std::unique_lock lock(mutex_);
    // The pause keeps a database that is down from being asked in a tight loop, and stop_ cuts it
    // short.
    if (changed_.wait_for(lock, std::chrono::seconds(1), [&] { return stop_; })) return;
  }
}

}  // namespace cg::server
