// LoopbackHttp.h -- the socket work the test HTTP servers share: a listening loopback socket
// served connection by connection, one HTTP/1.1 request read off a connection, and a whole answer
// written back.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace cg_test {

struct HttpRequestSeen {
  std::string method;
  std::string path;
  std::vector<std::pair<std::string, std::string>> headers;  // names as sent, in order
  std::string body;
};

// A socket bound to 127.0.0.1 on a free port (*port), not yet listening: until listen() a
// connection to it is refused.
inline int BindLoopback(int* port) {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  int one = 1;
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  *port = ntohs(addr.sin_port);
  return fd;
}

// Reads the request line, the headers and a body of Content-Length bytes. False when the
// connection ends first.
inline bool ReadHttpRequest(int fd, HttpRequestSeen& r) {
  std::string data;
  char buf[65536];
  std::size_t end = std::string::npos;
  while ((end = data.find("\r\n\r\n")) == std::string::npos) {
    ssize_t n = recv(fd, buf, sizeof buf, 0);
    if (n <= 0) return false;
    data.append(buf, static_cast<std::size_t>(n));
  }
  const std::string head = data.substr(0, end);
  const std::size_t lineEnd = head.find("\r\n");
  const std::string first = head.substr(0, lineEnd);
  const std::size_t sp1 = first.find(' '), sp2 = first.rfind(' ');
  r.method = first.substr(0, sp1);
  r.path = first.substr(sp1 + 1, sp2 - sp1 - 1);
  std::size_t length = 0;
  for (std::size_t pos = lineEnd == std::string::npos ? head.size() : lineEnd + 2;
       pos < head.size();) {
    std::size_t e = head.find("\r\n", pos);
    if (e == std::string::npos) e = head.size();
    const std::string line = head.substr(pos, e - pos);
    const std::size_t colon = line.find(':');
    std::string value = colon == std::string::npos ? "" : line.substr(colon + 1);
    value.erase(0, value.find_first_not_of(' '));
    r.headers.emplace_back(line.substr(0, colon), value);
    if (strcasecmp(r.headers.back().first.c_str(), "content-length") == 0)
      length = std::stoul(value);
    pos = e + 2;
  }
  r.body = data.substr(end + 4);
  while (r.body.size() < length) {
    ssize_t n = recv(fd, buf, sizeof buf, 0);
    if (n <= 0) return false;
    r.body.append(buf, static_cast<std::size_t>(n));
  }
  return true;
}

// Listens on a free loopback port and hands each connection, on a thread of its own, to
// `serve`, which owns the connection until it returns (it is closed then). Destroying it stops
// the accepting and waits for every connection's thread: an owner whose `serve` may wait on
// something wakes those waiters first, and declares this member last, so it goes first.
class LoopbackServer {
 public:
  explicit LoopbackServer(std::function<void(int fd)> serve, int backlog = 64)
      : serve_(std::move(serve)) {
    listenFd_ = BindLoopback(&port_);
    listening_ = listen(listenFd_, backlog) == 0;
    acceptThread_ = std::thread([this] { AcceptLoop(); });
  }
  ~LoopbackServer() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    acceptThread_.join();
    for (auto& t : connections_)
      t.join();
    close(listenFd_);
  }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  int port() const { return port_; }
  bool listening() const { return listening_; }

 private:
  void AcceptLoop() {
    for (;;) {
      {
        std::lock_guard lock(mutex_);
        if (stop_) return;
      }
      pollfd p{listenFd_, POLLIN, 0};
      if (poll(&p, 1, 20) <= 0) continue;
      int fd = accept(listenFd_, nullptr, nullptr);
      if (fd < 0) continue;
      std::lock_guard lock(mutex_);
      connections_.emplace_back([this, fd] {
        serve_(fd);
        close(fd);
      });
    }
  }

  std::function<void(int fd)> serve_;
  int listenFd_ = -1;
  int port_ = 0;
  bool listening_ = false;
  std::mutex mutex_;
  bool stop_ = false;
  std::vector<std::thread> connections_;
  std::thread acceptThread_;
};

inline void SendAll(int fd, std::string_view out) {
  for (std::size_t sent = 0; sent < out.size();) {
    ssize_t n = send(fd, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;
    sent += static_cast<std::size_t>(n);
  }
}

}  // namespace cg_test
