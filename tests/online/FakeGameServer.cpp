// FakeGameServer.cpp -- blocking sockets, a thread per connection.
#include "FakeGameServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace cg_test {

namespace {

int BoundLoopbackSocket(int* port) {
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

bool ReadRequest(int fd, SeenRequest& r) {
  std::string data;
  char buf[16384];
  std::size_t end = std::string::npos;
  while ((end = data.find("\r\n\r\n")) == std::string::npos) {
    ssize_t n = recv(fd, buf, sizeof buf, 0);
    if (n <= 0) return false;
    data.append(buf, static_cast<std::size_t>(n));
  }
  const std::string head = data.substr(0, end);
  std::size_t lineEnd = head.find("\r\n");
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

void SendAll(int fd, const std::string& out) {
  for (std::size_t sent = 0; sent < out.size();) {
    ssize_t n = send(fd, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;
    sent += static_cast<std::size_t>(n);
  }
}

}  // namespace

std::string SeenRequest::Header(const std::string& name) const {
  for (const auto& [n, v] : headers)
    if (strcasecmp(n.c_str(), name.c_str()) == 0) return v;
  return "<none>";
}

FakeGameServer::FakeGameServer() {
  listenFd_ = BoundLoopbackSocket(&port_);
  listen(listenFd_, 64);
  handler_ = [](const SeenRequest&) { return Reply{}; };
  acceptThread_ = std::thread([this] { AcceptLoop(); });
}

FakeGameServer::~FakeGameServer() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  stopped_.notify_all();
  acceptThread_.join();
  for (auto& t : connections_)
    t.join();
  close(listenFd_);
}

std::string FakeGameServer::BaseUrl() const {
  return "http://127.0.0.1:" + std::to_string(port_);
}

void FakeGameServer::SetHandler(Handler handler) {
  std::lock_guard lock(mutex_);
  handler_ = std::move(handler);
}

std::vector<SeenRequest> FakeGameServer::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

std::vector<SeenRequest> FakeGameServer::RequestsTo(const std::string& path) const {
  std::vector<SeenRequest> out;
  for (const SeenRequest& r : Requests())
    if (r.path == path) out.push_back(r);
  return out;
}

void FakeGameServer::ClearRequests() {
  std::lock_guard lock(mutex_);
  requests_.clear();
}

void FakeGameServer::AcceptLoop() {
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
      Serve(fd);
      close(fd);
    });
  }
}

void FakeGameServer::Serve(int fd) {
  SeenRequest r;
  if (!ReadRequest(fd, r)) return;
  Handler handler;
  {
    std::lock_guard lock(mutex_);
    requests_.push_back(r);
    handler = handler_;
  }
  Reply reply = handler(r);
  if (reply.never) {
    std::unique_lock lock(mutex_);
    stopped_.wait(lock, [&] { return stop_; });
    return;
  }
  SendAll(fd, "HTTP/1.1 " + std::to_string(reply.status) + " " + reply.reason +
                  "\r\nContent-Type: application/json\r\nContent-Length: " +
                  std::to_string(reply.body.size()) + "\r\nConnection: close\r\n\r\n" + reply.body);
}

ClosedPort::ClosedPort() {
  fd_ = BoundLoopbackSocket(&port_);
}

ClosedPort::~ClosedPort() {
  close(fd_);
}

std::string ClosedPort::BaseUrl() const {
  return "http://127.0.0.1:" + std::to_string(port_);
}

}  // namespace cg_test
