// PostgresFollower.h -- keeps a server in step with a database other servers write too: one
// connection LISTENs on the channels the writers NOTIFY in their transactions (delivered only
// once committed, in commit order), and each time it (re)connects it first reads the whole
// state afresh, since what was said while it was away is lost. It listens before it reads, so
// nothing committed in between is missed; a change heard twice is told by its revision.
#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/PgSupport.h"

namespace cg::server {

class PostgresFollower {
 public:
  using Reload = std::function<void(PGconn* c)>;
  using Heard = std::function<void(const char* channel, const char* payload)>;

  // Connects, listens and reloads once before it returns; throws StoreError when that fails.
  // Later losses of the connection are logged and mended in the background.
  PostgresFollower(std::string url, int timeoutSeconds, std::vector<std::string> channels,
                   Reload reload, Heard heard);
  ~PostgresFollower();
  PostgresFollower(const PostgresFollower&) = delete;
  PostgresFollower& operator=(const PostgresFollower&) = delete;

 private:
  void Run();
  void Follow(PGconn* c);  // until the connection breaks or the follower stops

  std::string url_;
  int timeoutSeconds_;
  std::vector<std::string> channels_;
  Reload reload_;
  Heard heard_;
  int wakeFds_[2] = {-1, -1};  // a byte here ends a wait on the connection
  std::mutex mutex_;
  std::condition_variable changed_;
  bool stop_ = false;
  bool started_ = false;
  std::exception_ptr startError_;
  std::thread thread_;
};

}  // namespace cg::server
