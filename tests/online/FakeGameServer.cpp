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

// Answers each connection on a thread of its own: the request is read and recorded, a copy of the
// current handler makes the reply, and the connection closes after it. One mutex guards the
// record, the handler and the stop flag, which the test's thread and the connection threads share.
// A reply marked never keeps its thread asleep until the destructor raises the flag. A header
// lookup takes the first match.
std::string SeenRequest::Header(const std::string& name) const {
  for (const auto& [n, v] : headers)
    if (strcasecmp(n.c_str(), name.c_str()) == 0) return v;
  return "<none>";
}

FakeGameServer::FakeGameServer()
    : handler_([](const SeenRequest&) { return Reply{}; }),
      server_([this](int fd) { Serve(fd); }) {}

FakeGameServer::~FakeGameServer() {
  // Answers held back for good give up now; the server then joins their threads.
  {
    std::lock_guard lock(mutex_);
    // Set under the mutex, so that a thread about to sleep cannot miss the wake-up.
    stop_ = true;
  }
  stopped_.notify_all();
}

std::string FakeGameServer::BaseUrl() const {
  return "http://127.0.0.1:" + std::to_string(server_.port());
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

void FakeGameServer::Serve(int fd) {
  SeenRequest r;
  if (!ReadHttpRequest(fd, r)) return;
  Handler handler;
  {
    std::lock_guard lock(mutex_);
    // Recorded before the handler runs, so a test can see a request whose answer is still held
    // back.
    requests_.push_back(r);
    // The copy lets the handler run without the lock; a slow one would otherwise block Requests()
    // and the other connections.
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
  // The socket stays bound for the object's lifetime, so no other program can take the port and
  // answer on it.
  fd_ = BindLoopback(&port_);
}

ClosedPort::~ClosedPort() {
  close(fd_);
}

std::string ClosedPort::BaseUrl() const {
  return "http://127.0.0.1:" + std::to_string(port_);
}

}  // namespace cg_test
