// HttpClientTest.cpp -- the HTTP client against a loopback server that the test runs itself.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/World.h"
#include "platform/io/HttpClient.h"
#include "platform/io/HttpPump.h"
#include "tests/support/LoopbackHttp.h"

namespace cg {
namespace {

using cg_test::HttpRequestSeen;
using cg_test::ReadHttpRequest;
using cg_test::SendAll;

using namespace std::chrono_literals;

// A request as the server saw it.
struct Received {
  std::string method;
  std::string path;
  std::map<std::string, std::string> headers;  // names in lower case
  std::string body;
};

// A small HTTP/1.1 server on 127.0.0.1, one thread per connection, one request per connection.
//   /echo             200, body "<method>\n<request body>"
//   /status/<code>    that status with body "body of <code>"
//   /hold/<key>       waits until Release(key), then 200 with body "<key>"
//   /drop             closes the connection without an answer
//   /redirect         302 to /echo
//   /size/<n>         200 with n bytes, announced by Content-Length
//   /unsized/<n>      200 with n bytes and no length: the body ends when the connection closes
class TestServer {
 public:
  // server_ is built last, so the mutex, the lists and stop_ already exist when the first
  // connection thread calls Serve.
  TestServer() : server_([this](int fd) { Serve(fd); }, 128) {
    if (!server_.listening()) ADD_FAILURE() << "test server cannot listen";
  }

  ~TestServer() {
    // Held answers give up now; the server then joins their threads.
    {
      // Set under the mutex so that a /hold/ thread cannot test stop_, find it false and then miss
      // the notification.
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    changed_.notify_all();
  }

  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(server_.port()) + path;
  }

  // Keeps the key for the server's whole life, so it does not matter whether the release or the
  // request comes first; a second request for the same key is answered at once.
  void Release(const std::string& key) {
    {
      std::lock_guard lock(mutex_);
      released_.insert(key);
    }
    changed_.notify_all();
  }

  // Waits (bounded, so a fault fails instead of hanging) until n requests have arrived.
  bool WaitReceived(std::size_t n) {
    std::unique_lock lock(mutex_);
    // Counts requests since the server started, not since the last call, so a test passes the
    // running total.
    return changed_.wait_for(lock, 20s, [&] { return received_.size() >= n; });
  }

  std::vector<Received> received() const {
    std::lock_guard lock(mutex_);
    return received_;
  }

 private:
  // Moves the parsed request into r and lowers the header names, so that tests can look up
  // "content-length" however the client spelled it. Names that differ only in case end up as one
  // entry, with the value read last.
  static bool ReadRequest(int fd, Received& r) {
    HttpRequestSeen seen;
    if (!ReadHttpRequest(fd, seen)) return false;
    r.method = std::move(seen.method);
    r.path = std::move(seen.path);
    r.body = std::move(seen.body);
    for (auto& [name, value] : seen.headers) {
      std::string lower = name;
      std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
      r.headers[lower] = value;
    }
    return true;
  }

  // Builds the whole answer as one string. extraHeaders goes in directly before Content-Length, so
  // each line in it must bring its own "\r\n", as the redirect does.
  static void Answer(int fd, int status, const std::string& reason, const std::string& body,
                     const std::string& extraHeaders = "") {
    std::string out = "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\n" + extraHeaders +
                      "Content-Length: " + std::to_string(body.size()) +
                      "\r\nConnection: close\r\n\r\n" + body;
    SendAll(fd, out);
  }

  void Serve(int fd) {
    Received r;
    if (!ReadRequest(fd, r)) return;
    {
      // Recorded before any answer goes out: once a client has its answer, or waits on a held one,
      // the request is already in the list.
      std::lock_guard lock(mutex_);
      received_.push_back(r);
    }
    changed_.notify_all();

    // The /status/ path works only for codes in this table, since at() throws for others.
    static const std::map<int, std::string> reasons = {{200, "OK"},
                                                       {204, "No Content"},
                                                       {400, "Bad Request"},
                                                       {401, "Unauthorized"},
                                                       {404, "Not Found"},
                                                       {409, "Conflict"},
                                                       {500, "Internal Server Error"}};
    if (r.path == "/echo") {
      Answer(fd, 200, "OK", r.method + "\n" + r.body);
    } else if (r.path.starts_with("/status/")) {
      int code = std::stoi(r.path.substr(8));
      Answer(fd, code, reasons.at(code), "body of " + std::to_string(code));
    } else if (r.path.starts_with("/hold/")) {
      std::string key = r.path.substr(6);
      std::unique_lock lock(mutex_);
      // The wait gives up the mutex, so other connections can be recorded while this one is held.
      // The predicate is tested before sleeping, so a key released earlier does not block.
      changed_.wait(lock, [&] { return stop_ || released_.count(key) > 0; });
      if (stop_) return;
      // Sending needs no shared state, and holding the mutex through it would stall the other
      // connections and the test thread.
      lock.unlock();
      Answer(fd, 200, "OK", key);
    } else if (r.path == "/drop") {
      return;
    } else if (r.path.starts_with("/size/")) {
      Answer(fd, 200, "OK", std::string(std::stoul(r.path.substr(6)), 'a'));
    } else if (r.path.starts_with("/unsized/")) {
      // Without Content-Length the client cannot refuse the answer from its headers and must count
      // the bytes as they come.
      std::string out = "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" +
                        std::string(std::stoul(r.path.substr(9)), 'a');
      SendAll(fd, out);
    } else if (r.path == "/redirect") {
      Answer(fd, 302, "Found", "", "Location: /echo\r\n");
    } else {
      Answer(fd, 404, "Not Found", "");
    }
  }

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Received> received_;
  std::set<std::string> released_;
  bool stop_ = false;
  cg_test::LoopbackServer server_;  // last: it stops, and joins its connections, first
};

// A loopback port with nothing listening: bound (so nobody else takes it) but never listened on.
class RefusingPort {
 public:
  RefusingPort() { fd_ = cg_test::BindLoopback(&port_); }
  ~RefusingPort() { close(fd_); }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/ping"; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

// Pumps until the condition holds; the bound turns a lost answer into a failure, not a hang.
template <class Pred>
bool PumpUntil(HttpClient& client, Pred done) {
  auto deadline = std::chrono::steady_clock::now() + 20s;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    client.Pump();
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

// Like PumpUntil but without pumping, so no callback runs while it waits. The tests use it to
// watch ready() grow with answers that are finished but not delivered.
template <class Pred>
bool WaitUntil(Pred done) {
  auto deadline = std::chrono::steady_clock::now() + 20s;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

// Turns the asynchronous Send into a blocking call: the callback fills out while PumpUntil runs on
// this thread. With no answer it records a failure and returns a default response, so the caller's
// own checks still run.
HttpResponse SendAndWait(HttpClient& client, HttpRequest request) {
  std::optional<HttpResponse> out;
  client.Send(std::move(request), [&](HttpResponse r) { out = std::move(r); });
  EXPECT_TRUE(PumpUntil(client, [&] { return out.has_value(); })) << "no answer";
  return out.value_or(HttpResponse{});
}

// The client is declared after the server and so is destroyed first, while the server can still
// hold its connections open.
class HttpClientTest : public ::testing::Test {
 protected:
  TestServer server;
  HttpClient client;
};

// One client runs all the cases in turn, so a failure must not spoil the request after it. Status
// 0 goes with requests that got no HTTP answer; an answer over the cap keeps its status 200 but
// loses its body.
TEST_F(HttpClientTest, ReportsEveryOutcomeWithTheGamesTexts) {
  RefusingPort refusing;
  struct Case {
    const char* name;
    HttpRequest request;
    std::string error;
    long status;
    std::string body;
  };
  // Fields left out keep their defaults, and the first case shows that the default method is GET.
  // The key "never" is not released, so only the 200 ms limit can end the timeout case. The caps
  // are tested on both sides: 1000 bytes pass a cap of 1000, 1001 do not, and 1024 * 1024 + 1 =
  // 1048577 bytes exceed the default.
  const std::vector<Case> cases = {
      {"success", {.url = server.Url("/echo")}, "", 200, "GET\n"},
      {"refused", {.url = refusing.Url()}, "Cannot connect to destination host", 0, ""},
      {"not found keeps body",
       {.url = server.Url("/status/404")},
       "HTTP/1.1 404 Not Found",
       404,
       "body of 404"},
      {"server fault",
       {.url = server.Url("/status/500")},
       "HTTP/1.1 500 Internal Server Error",
       500,
       "body of 500"},
      {"conflict on post",
       {.method = "POST", .url = server.Url("/status/409"), .body = "{}"},
       "HTTP/1.1 409 Conflict",
       409,
       "body of 409"},
      {"unauthorized",
       {.url = server.Url("/status/401")},
       "HTTP/1.1 401 Unauthorized",
       401,
       "body of 401"},
      {"no content is a success", {.url = server.Url("/status/204")}, "", 204, ""},
      {"redirect followed", {.url = server.Url("/redirect")}, "", 200, "GET\n"},
      {"timeout", {.url = server.Url("/hold/never"), .timeoutMs = 200}, "Request timeout", 0, ""},
      {"closed without answer",
       {.url = server.Url("/drop")},
       "Received no data in response",
       0,
       ""},
      {"other scheme", {.url = "file:///etc/hostname"}, "Unsupported or malformed URL", 0, ""},
      {"answer at the cap",
       {.url = server.Url("/size/1000"), .maxResponseBytes = 1000},
       "",
       200,
       std::string(1000, 'a')},
      {"announced answer over the cap",
       {.url = server.Url("/size/1001"), .maxResponseBytes = 1000},
       "Answer too large",
       200,
       ""},
      {"unannounced answer over the cap",
       {.url = server.Url("/unsized/1001"), .maxResponseBytes = 1000},
       "Answer too large",
       200,
       ""},
      {"the default cap is one MiB",
       {.url = server.Url("/unsized/" + std::to_string(1024 * 1024 + 1))},
       "Answer too large",
       200,
       ""},
      {"header injection",
       {.url = server.Url("/echo"), .headers = {{"X-Token", "a\r\nX-Admin: 1"}}},
       "Invalid request method or header",
       0,
       ""},
      {"method injection",
       {.method = "GET /admin HTTP/1.1\r\n", .url = server.Url("/echo")},
       "Invalid request method or header",
       0,
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HttpResponse r = SendAndWait(client, c.request);
    EXPECT_EQ(r.error, c.error);
    EXPECT_EQ(r.ok(), c.error.empty());
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.body, c.body);
  }
  // Neither rejected request reached the server.
  for (const Received& r : server.received())
    EXPECT_EQ(r.headers.count("x-admin"), 0u);
}

TEST_F(HttpClientTest, SendsMethodBodyAndHeadersAsGiven) {
  const std::string json = R"({"id":7,"username":"Ivan"})";
  const std::string big(300000, 'x');  // past curl's Expect: 100-continue threshold
  const std::vector<std::pair<std::string, std::string>> jsonHeader = {
      {"Content-Type", "application/json"}, {"X-Game", "capital"}};
  struct Case {
    const char* name;
    HttpRequest request;
  };
  const std::vector<Case> cases = {
      {"get without body", {.url = server.Url("/echo")}},
      {"get with body", {.url = server.Url("/echo"), .headers = jsonHeader, .body = json}},
      {"get with big body", {.url = server.Url("/echo"), .headers = jsonHeader, .body = big}},
      {"post", {.method = "POST", .url = server.Url("/echo"), .headers = jsonHeader, .body = json}},
      {"put", {.method = "PUT", .url = server.Url("/echo"), .headers = jsonHeader, .body = json}},
      {"put empty", {.method = "PUT", .url = server.Url("/echo"), .headers = jsonHeader}},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const HttpRequest& req = cases[i].request;
    SCOPED_TRACE(cases[i].name);
    HttpResponse r = SendAndWait(client, req);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.body, req.method + "\n" + req.body);
    // Requests go out one at a time, so the request of case i is entry i of the server's list, and
    // i + 1 have arrived by now.
    ASSERT_TRUE(server.WaitReceived(i + 1));
    const Received got = server.received().at(i);
    EXPECT_EQ(got.method, req.method);
    EXPECT_EQ(got.path, "/echo");
    EXPECT_EQ(got.body, req.body);
    // With Expect: 100-continue curl holds the body back until the server reacts or a wait runs
    // out, so the header must be absent even for the 300000-byte body.
    EXPECT_EQ(got.headers.count("expect"), 0u);
    for (const auto& [name, value] : req.headers) {
      std::string lower = name;
      std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
      EXPECT_EQ(got.headers.count(lower) ? got.headers.at(lower) : "<missing>", value) << name;
    }
    // A GET without a body may leave Content-Length out. The other cases must state it, so the PUT
    // without a body has to send "0".
    if (req.method != "GET" || !req.body.empty()) {
      EXPECT_EQ(got.headers.count("content-length") ? got.headers.at("content-length") : "",
                std::to_string(req.body.size()));
    }
  }
}

TEST_F(HttpClientTest, DeliversOnlyInsidePumpOnThePumpingThread) {
  std::optional<std::thread::id> calledOn;
  client.Send({.url = server.Url("/echo")},
              [&](HttpResponse) { calledOn = std::this_thread::get_id(); });
  EXPECT_EQ(client.pending(), 1u);
  // This waits without pumping: the answer is complete, yet the callback must not have run.
  ASSERT_TRUE(WaitUntil([&] { return client.ready() == 1; }));
  EXPECT_FALSE(calledOn.has_value()) << "delivered without Pump";
  client.Pump();
  ASSERT_TRUE(calledOn.has_value());
  EXPECT_EQ(*calledOn, std::this_thread::get_id());
  EXPECT_EQ(client.pending(), 0u);
  EXPECT_EQ(client.ready(), 0u);
}

// The server holds each request until its key is released, so the test decides the order of
// completion.
TEST_F(HttpClientTest, ManyInFlightArriveInOrderOfCompletionWithoutLoss) {
  constexpr int kCount = 40;
  std::vector<std::string> delivered;
  for (int i = 0; i < kCount; ++i) {
    client.Send({.url = server.Url("/hold/k" + std::to_string(i))}, [&](HttpResponse r) {
      EXPECT_TRUE(r.ok()) << r.error;
      delivered.push_back(r.body);
    });
  }
  // All of them at the server at once proves they run concurrently on the one worker.
  ASSERT_TRUE(server.WaitReceived(kCount));

  std::vector<std::string> order;
  for (int i = 0; i < kCount; ++i)
    order.push_back("k" + std::to_string(i));
  // The fixed seed repeats the same shuffle on each run, and mixing the keys separates order of
  // completion from order of sending.
  std::shuffle(order.begin(), order.end(), std::mt19937(12345));
  for (std::size_t i = 0; i < order.size(); ++i) {
    server.Release(order[i]);
    // Waiting for the count before the next release fixes the order; two keys released together
    // could finish either way round.
    ASSERT_TRUE(WaitUntil([&] { return client.ready() == i + 1; }));
  }
  EXPECT_TRUE(delivered.empty());
  client.Pump();
  EXPECT_EQ(delivered, order);
  EXPECT_EQ(client.pending(), 0u);
}

// Shutdown has two kinds of request to drop: five still held by the server and one finished answer
// that waits for Pump. Neither kind may reach its callback.
TEST_F(HttpClientTest, ShutdownAbandonsRequestsInFlightAndRestartsOnSend) {
  int called = 0;
  for (int i = 0; i < 5; ++i)
    client.Send({.url = server.Url("/hold/forever" + std::to_string(i)), .timeoutMs = 0},
                [&](HttpResponse) { ++called; });
  client.Send({.url = server.Url("/echo")}, [&](HttpResponse) { ++called; });
  ASSERT_TRUE(server.WaitReceived(6));
  // Makes sure the echo answer is waiting when Shutdown runs; without this it might still be in
  // flight.
  ASSERT_TRUE(WaitUntil([&] { return client.ready() == 1; }));

  client.Shutdown();
  EXPECT_EQ(client.pending(), 0u);
  client.Pump();
  EXPECT_EQ(called, 0);

  HttpResponse again = SendAndWait(client, {.url = server.Url("/echo")});
  EXPECT_TRUE(again.ok()) << again.error;
  EXPECT_EQ(called, 0);
}

TEST_F(HttpClientTest, DestroyingTheClientWithTransfersInFlightDoesNotHang) {
  auto other = std::make_unique<HttpClient>();
  for (int i = 0; i < 3; ++i)
    other->Send({.url = server.Url("/hold/gone" + std::to_string(i)), .timeoutMs = 0},
                [](HttpResponse) { ADD_FAILURE() << "abandoned request delivered"; });
  ASSERT_TRUE(server.WaitReceived(3));
  // The keys are not released before this, so a destructor that waited for the answers would
  // stall.
  other.reset();
}

TEST_F(HttpClientTest, ACallbackMaySendAgain) {
  std::vector<std::string> bodies;
  client.Send({.method = "POST", .url = server.Url("/echo"), .body = "first"}, [&](HttpResponse r) {
    bodies.push_back(r.body);
    // Sent from inside Pump, so the client must accept a new request while it is delivering. Both
    // lambdas hold bodies by reference, and the test waits for the second answer before it reads
    // them.
    client.Send({.method = "PUT", .url = server.Url("/echo"), .body = "second"},
                [&](HttpResponse r2) { bodies.push_back(r2.body); });
  });
  ASSERT_TRUE(PumpUntil(client, [&] { return bodies.size() == 2; }));
  EXPECT_EQ(bodies, (std::vector<std::string>{"POST\nfirst", "PUT\nsecond"}));
}

// A behaviour whose routine awaits two answers in a row, as the game's server client does.
class HttpProbe : public Behaviour {
  CG_COMPONENT(HttpProbe)
 public:
  std::string baseUrl;
  std::vector<std::string> results;
  bool done = false;

  void Start() override { StartRoutine(Run()); }
  // Each co_await suspends the routine until its answer is delivered, so the second request is
  // sent only after the first result is stored. A failed request does not end the routine: its
  // error text goes into results instead of the body.
  Routine Run() {
    HttpRequest first{.method = "GET", .url = baseUrl + "/echo", .body = R"({"id":1})"};
    HttpResponse a = co_await HttpClient::Instance().Send(std::move(first));
    results.push_back(a.ok() ? a.body : a.error);
    HttpRequest second{.url = baseUrl + "/status/404"};
    HttpResponse b = co_await HttpClient::Instance().Send(std::move(second));
    results.push_back(b.ok() ? b.body : b.error);
    done = true;
  }
};
CG_REFLECT(HttpProbe)

TEST_F(HttpClientTest, RoutinesAwaitAnswersPumpedByTheFrameLoop) {
  World world;
  InstallHttpPump(world);
  InstallHttpPump(world);  // idempotent
  Scene& scene = world.CreateActiveScene("Net");
  auto& probe = scene.CreateObject("Probe").AddComponent<HttpProbe>();
  std::string base = server.Url("");
  probe.baseUrl = base;

  auto deadline = std::chrono::steady_clock::now() + 20s;
  while (!probe.done && std::chrono::steady_clock::now() < deadline) {
    // Step has to drive both the routine and the pump: nothing in this loop calls Pump, so done
    // turns true only if the installed pump works. The frame time is simulated; the sleep gives
    // the network real time.
    world.Step(1.0 / 60.0);
    std::this_thread::sleep_for(1ms);
  }
  ASSERT_TRUE(probe.done);
  EXPECT_EQ(probe.results, (std::vector<std::string>{"GET\n{\"id\":1}", "HTTP/1.1 404 Not Found"}));
  // The shared client keeps its worker; process exit must still shut it down cleanly.
}

}  // namespace
}  // namespace cg
