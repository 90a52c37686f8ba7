// bench_http.cpp -- cost of the HTTP client: an idle Pump per frame, and loopback round trips
// one at a time and many in flight, against a keep-alive echo server started here.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/io/HttpClient.h"

namespace {

using cg::HttpClient;
using cg::HttpRequest;
using cg::HttpResponse;

// Answers every request with its own body, keeping the connection open as curl expects.
class EchoServer {
 public:
  EchoServer() {
    // The port is left at zero, so the kernel picks a free one at bind and getsockname reads it
    // back for the URL. Two runs on one machine therefore do not fight over a fixed port.
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    listen(fd_, 256);
    socklen_t len = sizeof addr;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    url_ = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/echo";
    accept_ = std::thread([this] { AcceptLoop(); });
  }
  ~EchoServer() {
    // The order matters: once the accept thread has been joined nothing adds to connections_, so
    // the loop can walk it without a lock. The listening socket is closed last because the accept
    // thread polls it.
    stop_ = true;
    accept_.join();
    for (auto& t : connections_)
      t.join();
    close(fd_);
  }
  const std::string& url() const { return url_; }

 private:
  void AcceptLoop() {
    while (!stop_) {
      pollfd p{fd_, POLLIN, 0};
      // The 20 ms limit lets the loop look at stop_ again while no client calls; a plain accept
      // would block and hold up the join.
      if (poll(&p, 1, 20) <= 0) continue;
      int c = accept(fd_, nullptr, nullptr);
      if (c >= 0) connections_.emplace_back([this, c] { Serve(c); });
    }
  }
  // Bytes stay in data between rounds, since one recv may bring part of a request or run on into
  // the next.
  void Serve(int c) {
    std::string data;
    char buf[65536];
    while (!stop_) {
      std::size_t end = data.find("\r\n\r\n");
      if (end == std::string::npos) {
        pollfd p{c, POLLIN, 0};
        if (poll(&p, 1, 20) <= 0) continue;
        ssize_t n = recv(c, buf, sizeof buf, 0);
        if (n <= 0) break;
        data.append(buf, static_cast<std::size_t>(n));
        continue;
      }
      std::size_t length = 0;
      // A match past the header end belongs to the body and is ignored. The 16 is the length of
      // the searched text, and stoul stops at the line end. Without the header the length stays 0.
      if (std::size_t at = data.find("Content-Length: "); at != std::string::npos && at < end)
        length = std::stoul(data.substr(at + 16));
      // The 4 is the blank line's own bytes: with end at 150 and a 44-byte body, 198 bytes are
      // needed.
      while (data.size() < end + 4 + length) {
        ssize_t n = recv(c, buf, sizeof buf, 0);
        if (n <= 0) break;
        data.append(buf, static_cast<std::size_t>(n));
      }
      std::string body = data.substr(end + 4, length);
      data.erase(0, end + 4 + length);
      std::string out =
          "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
      // MSG_NOSIGNAL makes a send to a closed connection return an error instead of raising
      // SIGPIPE, which would end the benchmark.
      send(c, out.data(), out.size(), MSG_NOSIGNAL);
    }
    close(c);
  }

  int fd_ = -1;
  std::string url_;
  std::atomic<bool> stop_ = false;
  std::thread accept_;
  std::vector<std::thread> connections_;
};

// Started at the first call and kept until the program exits, so all round-trip cases share one
// server.
EchoServer& Server() {
  static EchoServer server;
  return server;
}

// The price every frame pays when nothing is in flight.
void BM_IdlePump(benchmark::State& state) {
  HttpClient client;
  for (auto _ : state)
    client.Pump();
}
BENCHMARK(BM_IdlePump);

// The callbacks hold a reference to done on this stack frame, so the function must not return
// before every one has run. The plain int relies on them running on this thread.
void SendBatch(HttpClient& client, int inFlight, const std::string& body) {
  int done = 0;
  for (int i = 0; i < inFlight; ++i) {
    HttpRequest r{.method = "PUT",
                  .url = Server().url(),
                  .headers = {{"Content-Type", "application/json"}},
                  .body = body};
    client.Send(std::move(r), [&](HttpResponse resp) {
      if (!resp.ok()) std::abort();
      ++done;
    });
  }
  while (done < inFlight) {
    client.Pump();
    std::this_thread::yield();
  }
}

// Round trips with `range(0)` requests in flight at once and a small JSON body.
void BM_RoundTrips(benchmark::State& state) {
  HttpClient client;
  const int inFlight = static_cast<int>(state.range(0));
  const std::string body = R"({"id":12,"username":"Player","score":1234.0})";
  SendBatch(client, inFlight, body);  // warm the connections
  for (auto _ : state)
    SendBatch(client, inFlight, body);
  // Counting requests and not batches lets the rates for 1, 8 and 64 in flight be compared
  // directly.
  state.SetItemsProcessed(state.iterations() * inFlight);
}
// Wall time is used because the server's threads and the waiting do not show in this thread's CPU
// time.
BENCHMARK(BM_RoundTrips)->Arg(1)->Arg(8)->Arg(64)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
