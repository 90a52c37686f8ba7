// FakeGameServer.h -- a loopback HTTP/1.1 server for the online tests: each request is
// recorded as it arrived (method, path, headers in order, body) and answered by a handler the
// test sets, one request per connection.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/support/LoopbackHttp.h"

namespace cg_test {

struct SeenRequest : HttpRequestSeen {
  // The value of the header with this name (any case), or "<none>".
  std::string Header(const std::string& name) const;
  bool HasHeader(const std::string& name) const { return Header(name) != "<none>"; }
};

struct Reply {
  int status = 200;
  std::string reason = "OK";  // the status line is "HTTP/1.1 <status> <reason>"
  std::string body;
  bool never = false;  // keep the connection open and never answer
};

class FakeGameServer {
 public:
  using Handler = std::function<Reply(const SeenRequest&)>;
  FakeGameServer();
  ~FakeGameServer();
  FakeGameServer(const FakeGameServer&) = delete;
  FakeGameServer& operator=(const FakeGameServer&) = delete;

  // "http://127.0.0.1:<port>", without a trailing slash.
  std::string BaseUrl() const;
  void SetHandler(Handler handler);
  std::vector<SeenRequest> Requests() const;
  std::vector<SeenRequest> RequestsTo(const std::string& path) const;
  void ClearRequests();

 private:
  void Serve(int fd);

  mutable std::mutex mutex_;
  std::condition_variable stopped_;
  std::vector<SeenRequest> requests_;
  Handler handler_;
  bool stop_ = false;
  LoopbackServer server_;  // last: it stops, and joins its connections, first
};

// A loopback port where nothing listens (bound, never listened on): connections are refused.
class ClosedPort {
 public:
  ClosedPort();
  ~ClosedPort();
  std::string BaseUrl() const;

 private:
  int fd_ = -1;
  int port_ = 0;
};

}  // namespace cg_test
