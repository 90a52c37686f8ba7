// ConnectionTest.cpp -- the network side under abuse and under a slow store: idle sockets by
// the thousand from one address or many, a store call that does not come back, a full store
// queue, a body too large sent by a client that reads only once it has sent it all, CONNECT,
// a handler that throws, and the list of every player streamed in pieces.
#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

#include "ServerTestSupport.h"

namespace cg::server::test {
namespace {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

tcp::socket ConnectFrom(asio::io_context& ioc, const std::string& from, std::uint16_t port) {
  tcp::socket s(ioc);
  BindSource(s, from);
  s.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
  return s;
}

// Everything the server sends until it closes the connection.
std::string ReadToEnd(tcp::socket& s) {
  std::string all;
  char buf[4096];
  boost::system::error_code ec;
  for (;;) {
    std::size_t n = s.read_some(asio::buffer(buf), ec);
    all.append(buf, n);
    if (ec) return all;
  }
}

// A store whose look-ups wait while it is held, as a database stuck behind a lock would.
class HeldStore : public PlayerStore {
 public:
  explicit HeldStore(PlayerStore& inner) : inner_(inner) {}
  void Hold() {
    std::lock_guard lock(mutex_);
    held_ = true;
  }
  void Release() {
    std::lock_guard lock(mutex_);
    held_ = false;
    changed_.notify_all();
  }
  // True once `n` look-ups wait in it.
  bool AwaitWaiting(int n) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(30), [&] { return waiting_ >= n; });
  }

  std::optional<PlayerRecord> Find(std::int32_t id) override {
    {
      std::unique_lock lock(mutex_);
      ++waiting_;
      changed_.notify_all();
      changed_.wait(lock, [&] { return !held_; });
      --waiting_;
    }
    return inner_.Find(id);
  }
  void SubmitInsert(std::int32_t id, NewPlayer p, WriteDone done) override {
    inner_.SubmitInsert(id, std::move(p), std::move(done));
  }
  void SubmitUpdate(Upload u, WriteDone done) override {
    inner_.SubmitUpdate(std::move(u), std::move(done));
  }
  std::vector<PlayerRecord> Page(std::int64_t after, std::size_t limit) override {
    return inner_.Page(after, limit);
  }
  int SchemaVersion() override { return inner_.SchemaVersion(); }
  std::optional<std::vector<RankedPlayer>> Leaderboard(std::int32_t id, std::size_t top) override {
    return inner_.Leaderboard(id, top);
  }
  std::optional<IndexedPlayer> Indexed(std::int32_t id) override { return inner_.Indexed(id); }
  std::int64_t Count() override { return inner_.Count(); }
  LimitStore& Limits() override { return inner_.Limits(); }

 private:
  PlayerStore& inner_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool held_ = false;
  int waiting_ = 0;
};

// A look-up on a thread of its own, for one that will hang.
std::future<HttpAnswer> LookUpAside(RunningServer& server, std::int32_t id, std::string name) {
  return std::async(std::launch::async,
                    [&server, id, name] { return server.GetUserData(id, name); });
}

class ConnectionTest : public ::testing::Test {
 protected:
  ScratchStore scratch{"sqlite"};
  std::unique_ptr<PlayerStore> store = scratch.Open();
};

TEST_F(ConnectionTest, IdleSocketsFromOneAddressOrManyLeaveRoomForEveryoneElse) {
  ServerOptions options = TestOptions();
  options.maxConnections = 8;
  options.maxConnectionsPerAddress = 4;
  RunningServer server(*store, options);
  asio::io_context ioc;
  std::vector<tcp::socket> flood;
  for (int i = 0; i < 40; ++i)
    flood.push_back(ConnectFrom(ioc, "127.0.0.2", server.port()));
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(Http(server.port(), "GET", "/ping").status, 200) << "after one address, ping " << i;
  for (int a = 10; a < 30; ++a)
    for (int i = 0; i < 2; ++i)
      flood.push_back(ConnectFrom(ioc, "127.0.0." + std::to_string(a), server.port()));
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(Http(server.port(), "GET", "/ping").status, 200) << "after many, ping " << i;
  EXPECT_LE(server.http().OpenConnections(), 8);
}

TEST_F(ConnectionTest, PingNewsAndRanksAnswerWhileStoreCallsHang) {
  ServerOptions options = TestOptions();
  options.threads = 2;
  options.storeThreads = 4;
  HeldStore held(*store);
  RunningServer slow(held, options);
  std::int32_t id = slow.RegisterOk("Waiting1", 5);
  held.Hold();
  // As many stuck look-ups as there are network threads.
  std::vector<std::future<HttpAnswer>> stuck;
  for (int i = 0; i < options.threads; ++i)
    stuck.push_back(LookUpAside(slow, id, "Waiting1"));
  ASSERT_TRUE(held.AwaitWaiting(options.threads));
  EXPECT_EQ(Http(slow.port(), "GET", "/ping").status, 200);
  EXPECT_EQ(Http(slow.port(), "GET", "/check_version_get_news", R"({"version":"1.0","slideNum":0})")
                .status,
            200);
  EXPECT_EQ(slow.SortedList(id).status, 200);
  held.Release();
  for (auto& f : stuck)
    EXPECT_EQ(f.get().status, 200);
}

TEST_F(ConnectionTest, AFullStoreQueueAnswers503WithRetryAfter) {
  ServerOptions options = TestOptions();
  options.storeThreads = 1;
  options.storeQueue = 1;
  HeldStore held(*store);
  RunningServer server(held, options);
  held.Hold();
  auto running = LookUpAside(server, 123456, "Nobody1");
  ASSERT_TRUE(held.AwaitWaiting(1));
  // One more waits in the queue; the one after it finds the queue full. Which of the two comes
  // second is the server's to say.
  auto second = LookUpAside(server, 123457, "Nobody2");
  auto third = LookUpAside(server, 123458, "Nobody3");
  std::future<HttpAnswer>* refused = nullptr;
  while (!refused) {
    if (second.wait_for(std::chrono::milliseconds(10)) == std::future_status::ready)
      refused = &second;
    if (third.wait_for(std::chrono::milliseconds(10)) == std::future_status::ready)
      refused = &third;
  }
  HttpAnswer full = refused->get();
  EXPECT_EQ(full.status, 503);
  EXPECT_EQ(full.retryAfter, "1");
  held.Release();
  EXPECT_EQ(running.get().status, 404);
  EXPECT_EQ((refused == &second ? third : second).get().status, 404);
}

TEST_F(ConnectionTest, NoRoomAtAllIsAnswered503) {
  ServerOptions options = TestOptions();
  options.maxConnections = 2;
  HeldStore held(*store);
  RunningServer server(held, options);
  held.Hold();
  std::vector<std::future<HttpAnswer>> busy;
  for (int i = 0; i < 2; ++i)
    busy.push_back(LookUpAside(server, 123456, "Nobody1"));
  ASSERT_TRUE(held.AwaitWaiting(2));
  // Both connections have a request under way: none can be closed for the newcomer.
  HttpAnswer refused = Http(server.port(), "GET", "/ping");
  EXPECT_EQ(refused.status, 503);
  EXPECT_EQ(refused.retryAfter, "1");
  held.Release();
  for (auto& f : busy)
    EXPECT_EQ(f.get().status, 404);
  EXPECT_EQ(Http(server.port(), "GET", "/ping").status, 200);
}

TEST_F(ConnectionTest, AClientStillSendingATooLargeBodyReadsThe413) {
  RunningServer server(*store);
  for (std::size_t size : {std::size_t{1} << 20, std::size_t{8} << 20}) {
    asio::io_context ioc;
    tcp::socket s = ConnectFrom(ioc, "127.0.0.1", server.port());
    // As Python's http.client does: headers and the whole body first, then the answer.
    std::string head =
        "PUT /send_user_data HTTP/1.1\r\nHost: x\r\nContent-Type: application/json"
        "\r\nContent-Length: " +
        std::to_string(size) + "\r\n\r\n";
    std::string body(size, 'A');
    boost::system::error_code ec;
    asio::write(s, asio::buffer(head), ec);
    ASSERT_FALSE(ec) << ec.message();
    asio::write(s, asio::buffer(body), ec);
    ASSERT_FALSE(ec) << size << " bytes: " << ec.message();
    std::string answer = ReadToEnd(s);
    EXPECT_EQ(answer.rfind("HTTP/1.1 413", 0), 0u) << size << " bytes: " << answer;
  }
  EXPECT_EQ(Http(server.port(), "GET", "/ping").status, 200);
}

TEST_F(ConnectionTest, ConnectIsRefusedAndItsConnectionCloses) {
  RunningServer server(*store);
  asio::io_context ioc;
  tcp::socket s = ConnectFrom(ioc, "127.0.0.1", server.port());
  asio::write(s, asio::buffer(std::string(
                     "CONNECT example.com:443 HTTP/1.1\r\nHost: example.com:443\r\n\r\n")));
  std::string answer = ReadToEnd(s);  // returns only once the server has closed
  EXPECT_EQ(answer.rfind("HTTP/1.1 405", 0), 0u) << answer;
  EXPECT_NE(answer.find("Connection: close"), std::string::npos) << answer;
}

// A fault of the program, not of the database: still one 500, and the server goes on.
class ThrowingStore : public PlayerStore {
 public:
  void SubmitInsert(std::int32_t, NewPlayer, WriteDone) override { throw std::logic_error("bug"); }
  void SubmitUpdate(Upload, WriteDone) override { throw std::logic_error("bug"); }
  std::optional<PlayerRecord> Find(std::int32_t) override { throw std::logic_error("bug"); }
  std::vector<PlayerRecord> Page(std::int64_t, std::size_t) override { throw std::bad_alloc(); }
  int SchemaVersion() override { return 0; }
  std::optional<std::vector<RankedPlayer>> Leaderboard(std::int32_t, std::size_t) override {
    throw std::out_of_range("bug");
  }
  std::optional<IndexedPlayer> Indexed(std::int32_t) override { return std::nullopt; }
  std::int64_t Count() override { return 0; }
};

TEST_F(ConnectionTest, WhatAHandlerThrowsIsA500) {
  ThrowingStore broken;
  ServerOptions options = TestOptions();
  options.adminKey = "key";
  RunningServer server(broken, options);
  EXPECT_EQ(server.Register("Valid01").status, 500);
  EXPECT_EQ(server.GetUserData(123456, "Valid01").status, 500);
  EXPECT_EQ(server.SendUserData(123456, "Valid01", 1).status, 500);
  EXPECT_EQ(server.SortedList(123456).status, 500);
  EXPECT_EQ(Http(server.port(), "GET", "/list", "", std::string("key")).status, 500);
  EXPECT_EQ(Http(server.port(), "GET", "/ping").status, 200);
}

TEST_F(ConnectionTest, TheListComesInPiecesAndWhole) {
  constexpr int kPlayers = 2500;  // more than two pages
  std::mutex m;
  std::condition_variable allDone;
  int done = 0;
  for (int i = 0; i < kPlayers; ++i) {
    NewPlayer p{"Listed" + std::to_string(i), DeviceText(), static_cast<double>(i % 97),
                DefaultCamp()};
    store->SubmitInsert(300000 + i, p, [&](WriteOutcome o) {
      EXPECT_FALSE(o.error);
      std::lock_guard lock(m);
      ++done;
      allDone.notify_one();
    });
  }
  {
    std::unique_lock lock(m);
    allDone.wait(lock, [&] { return done == kPlayers; });
  }
  ServerOptions options = TestOptions();
  options.adminKey = "key";
  RunningServer server(*store, options);
  HttpAnswer a = Http(server.port(), "GET", "/list", "", std::string("key"));
  ASSERT_EQ(a.status, 200);
  EXPECT_TRUE(a.chunked);
  auto list = nlohmann::json::parse(a.body, nullptr, false);
  ASSERT_TRUE(list.is_array()) << a.body.substr(0, 200);
  ASSERT_EQ(list.size(), static_cast<std::size_t>(kPlayers));
  for (int i : {0, 999, 1000, 2001, kPlayers - 1}) {
    EXPECT_EQ(list[i]["id"], std::to_string(300000 + i));
    EXPECT_EQ(list[i]["username"], "Listed" + std::to_string(i));
  }
}

}  // namespace
}  // namespace cg::server::test
