// SafetyTest.cpp -- bad input gets a 4xx and the server stays up: malformed and hostile
// bodies, sizes, paths and methods, request rates, slow clients, /list without its key, a
// store that is gone.
#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>
#include <chrono>
#include <thread>

#include "ServerTestSupport.h"
#include "persistence/StringSecurity.h"

namespace cg::server::test {
namespace {

using OJson = nlohmann::ordered_json;
namespace asio = boost::asio;
using tcp = asio::ip::tcp;

// The members depend on their order: `store` is opened from `scratch` and destroyed before it, so
// the store is closed by the time the scratch folder is removed. A RunningServer in a test body
// goes before both, so it never outlives the store it refers to.
class SafetyTest : public ::testing::Test {
 protected:
  ScratchStore scratch{"sqlite"};
  std::unique_ptr<PlayerStore> store = scratch.Open();
};

// Returns the registration before it is enciphered, so that a test can spoil one field first.
// `text` and `camp` are strings that hold JSON, not nested objects, which is why the cases below
// replace them with strings such as "[1]".
OJson RegisterJson(const std::string& name = "Valid01") {
  OJson j;
  j["username"] = name;
  j["text"] = DeviceText();
  j["score"] = 10;
  j["camp"] = DefaultCamp();
  return j;
}

// One good player is registered first, so the checks at the end can tell a refused request from
// one that was refused but still changed the store.
TEST_F(SafetyTest, BadBodiesAre400AndStoreNothing) {
  RunningServer server(*store);
  std::int32_t id = server.RegisterOk("Known01", 1);
  // Both helpers take the JSON by value and return the changed copy, so `key` and `upload` stay
  // complete however many rows are built from them.
  auto with = [](OJson j, const char* key, OJson value) {
    j[key] = std::move(value);
    return j;
  };
  auto without = [](OJson j, const char* key) {
    j.erase(key);
    return j;
  };
  OJson key;
  key["id"] = id;
  key["username"] = "Known01";
  OJson upload = key;
  upload["score"] = 5;
  upload["camp"] = DefaultCamp();
  std::string tooLong(5000, ' ');
  // This is a valid JSON object of 6 + 4100 + 2 = 4108 bytes, 12 above 4 KiB, so only its length
  // can get it refused.
  std::string deepText = "{\"a\":\"" + std::string(4100, 'x') + "\"}";

  // The body is an owned string because rows build theirs at run time and one of them carries a
  // NUL, which a plain C string would end at.
  struct Case {
    const char* what;
    const char* method;
    const char* path;
    std::string body;
  };
  // Rows made with `with` or `without` spoil one field of an otherwise complete request. The
  // numbers sit past a limit: 3e9 is above the int32 maximum 2147483647, and 4294967296 is 2^32,
  // which would become 0 if cut to 32 bits. Two literals need their odd form: the accented name is
  // split because "\xa9cdef" would be read as one long hex escape, and the text with a NUL passes
  // its length, 7, because the string would otherwise stop after "{}".
  const Case cases[] = {
      {"empty body", "POST", "/store", ""},
      {"not Base64", "POST", "/store", "not base64 at all!"},
      {"plain JSON", "POST", "/store", RegisterJson().dump()},
      {"another key", "POST", "/store",
       StringSecurity::EncryptDataString(RegisterJson().dump(),
                                         "ZZ3tWv8nZc2LpYd6Hs9RbXk4Jg7NfT1e")},
      {"partial block", "POST", "/store", "QUJDRA=="},
      {"not JSON inside", "POST", "/store",
       StringSecurity::EncryptDataString("hello", "Qm3tWv8nZc2LpYd6Hs9RbXk4Jg7NfT1e")},
      {"array inside", "POST", "/store", Encipher(OJson::array({1, 2}))},
      {"short name", "POST", "/store", Encipher(RegisterJson("Abcd"))},
      {"long name", "POST", "/store", Encipher(RegisterJson("Abcdefghijklmnop"))},
      {"name with underscore", "POST", "/store", Encipher(RegisterJson("Ab_cdef"))},
      {"name with a blank", "POST", "/store", Encipher(RegisterJson("Ab cdef"))},
      {"non-ASCII name", "POST", "/store",
       Encipher(RegisterJson("Ab\xc3\xa9"
                             "cdef"))},
      {"name a number", "POST", "/store", Encipher(with(RegisterJson(), "username", 12345))},
      {"score a text", "POST", "/store", Encipher(with(RegisterJson(), "score", "10"))},
      {"score above int32", "POST", "/store", Encipher(with(RegisterJson(), "score", 3e9))},
      {"score missing", "POST", "/store", Encipher(without(RegisterJson(), "score"))},
      {"text not JSON", "POST", "/store", Encipher(with(RegisterJson(), "text", "hello"))},
      {"text an array", "POST", "/store", Encipher(with(RegisterJson(), "text", "[1]"))},
      {"text above 4 KiB", "POST", "/store", Encipher(with(RegisterJson(), "text", deepText))},
      {"text null", "POST", "/store", Encipher(with(RegisterJson(), "text", nullptr))},
      // The JSON reader stops at a NUL: "{}" would pass, and the junk be stored.
      {"text with a NUL", "POST", "/store",
       Encipher(with(RegisterJson(), "text", std::string("{}\0junk", 7)))},
      {"camp not JSON", "POST", "/store", Encipher(with(RegisterJson(), "camp", "{"))},
      {"camp negative money", "POST", "/store",
       Encipher(with(RegisterJson(), "camp", R"({"Money":-1})"))},
      {"camp level out of range", "POST", "/store",
       Encipher(with(RegisterJson(), "camp", R"({"iglaUpgrades":{"AimingUpgradeLVL":-3}})"))},
      {"camp switch out of range", "POST", "/store",
       Encipher(with(RegisterJson(), "camp", R"({"radarUpgrades":{"Equiped":3}})"))},
      {"camp launcher out of range", "POST", "/store",
       Encipher(with(RegisterJson(), "camp", R"({"MissileLauncherType":2})"))},
      {"camp of the wrong type", "POST", "/store",
       Encipher(with(RegisterJson(), "camp", R"({"Money":"lots"})"))},
      {"look-up id a text", "GET", "/get_user_data", Encipher(with(key, "id", "1"))},
      {"look-up id a fraction", "GET", "/get_user_data", Encipher(with(key, "id", 1.5))},
      {"look-up id above int32", "GET", "/get_user_data", Encipher(with(key, "id", 4294967296))},
      {"look-up without name", "GET", "/get_user_data", Encipher(without(key, "username"))},
      {"upload without camp", "PUT", "/send_user_data", Encipher(without(upload, "camp"))},
      {"upload bad camp", "PUT", "/send_user_data", Encipher(with(upload, "camp", "[]"))},
      {"upload bad score", "PUT", "/update_score", Encipher(with(upload, "score", true))},
      {"ranking without id", "GET", "/sorted_list", Encipher(OJson::object())},
      {"ranking plain", "GET", "/sorted_list", R"({"id":1})"},
      {"news not JSON", "GET", "/check_version_get_news", "{"},
      {"news version a number", "GET", "/check_version_get_news", R"({"version":1,"slideNum":0})"},
      {"news long version", "GET", "/check_version_get_news",
       OJson{{"version", tooLong}, {"slideNum", 0}}.dump()},
      {"news slide a text", "GET", "/check_version_get_news", R"({"version":"1","slideNum":"2"})"},
  };
  // EXPECT rather than ASSERT lets the remaining rows run after a failure, and `what` tells which
  // row it was.
  for (const Case& c : cases) {
    HttpAnswer a = Http(server.port(), c.method, c.path, c.body);
    EXPECT_EQ(a.status, 400) << c.what << ": " << a.body;
  }
  // Known01 is the one player; a bad registration that slipped through would raise the count.
  EXPECT_EQ(store->Count(), 1);
  auto known = store->Find(id);
  // The row with a bad camp also carries the good score 5, so a score still at 1 shows that the
  // upload was not applied in part.
  EXPECT_EQ(known->score, 1);
  EXPECT_EQ(Http(server.port(), "GET", "/ping").status, 200);
}

TEST_F(SafetyTest, SizesPathsAndMethods) {
  RunningServer server(*store);
  // 64 * 1024 + 1 is 65537 bytes, one more than 64 KiB. The answer is 413 and not 400, although
  // the body is not a valid request either, so size is judged before content.
  EXPECT_EQ(Http(server.port(), "POST", "/store", std::string(64 * 1024 + 1, 'A')).status, 413);
  EXPECT_EQ(Http(server.port(), "GET", "/sorted_list", std::string(100000, 'A')).status, 413);
  EXPECT_EQ(Http(server.port(), "GET", "/admin").status, 404);
  // The client sends the path as written. Had the server folded it to /list, the answer would be
  // 403 as further down, so 404 shows that paths are compared literally.
  EXPECT_EQ(Http(server.port(), "GET", "/ping/../list").status, 404);
  struct Wrong {
    const char* method;
    const char* path;
    const char* allow;
  };
  // A known path with the wrong method must give 405 and name the method it does take in the Allow
  // header, unlike an unknown path, which gives 404.
  for (Wrong w : {Wrong{"POST", "/ping", "GET"}, Wrong{"GET", "/store", "POST"},
                  Wrong{"POST", "/get_user_data", "GET"}, Wrong{"GET", "/send_user_data", "PUT"},
                  Wrong{"DELETE", "/update_score", "PUT"}, Wrong{"PUT", "/sorted_list", "GET"}}) {
    HttpAnswer a = Http(server.port(), w.method, w.path);
    EXPECT_EQ(a.status, 405) << w.method << " " << w.path;
    EXPECT_EQ(a.allow, w.allow);
  }
  // Without a configured admin key, /list is closed whatever the header says.
  EXPECT_EQ(Http(server.port(), "GET", "/list", "", std::string("")).status, 403);
  EXPECT_EQ(Http(server.port(), "GET", "/list", "", std::string("guess")).status, 403);
  EXPECT_EQ(Http(server.port(), "GET", "/ping").status, 200);
}

TEST_F(SafetyTest, RegistrationsAndLookUpsAreLimitedPerAddress) {
  ServerOptions options = TestOptions();
  // TestOptions turns limiting off with 0, so this test has to set its own allowance before the
  // server is built.
  options.rateLimit = 3;
  RunningServer server(*store, options);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(server.Register("Flood" + std::to_string(i)).status, 200);
  // The name is new and valid, so the refusal can come only from the limit: three registrations
  // have used up the allowance of 3.
  HttpAnswer refused = server.Register("Flood9");
  EXPECT_EQ(refused.status, 429);
  EXPECT_EQ(refused.retryAfter, "60");
  // The refused fourth registration must not have reached the store.
  EXPECT_EQ(store->Count(), 3);
  // Each route has its own allowance, and each address; pings and uploads are not limited.
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(server.GetUserData(1, "Flood0").status, 404);
  // The three look-ups before this one failed with 404 and still used up the allowance, so
  // guessing at ids is limited as much as successful look-ups are.
  EXPECT_EQ(server.GetUserData(1, "Flood0").status, 429);
  From other;
  other.address = "127.0.0.2";
  EXPECT_EQ(server.Register("Flood8", 0, DefaultCamp(), other).status, 200);
  // Ten pings are well above the limit of 3, so a ping that was counted would show up as a 429.
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(Http(server.port(), "GET", "/ping").status, 200);
}

// The time is handed to each call, so the test steps through seconds of refill without sleeping
// and its results do not depend on the machine's speed.
TEST(LocalLimits, RefillOverTheirPeriodAndGoBack) {
  LocalLimits limits;
  auto t0 = LocalLimits::Clock::now();
  // The bucket holds 30 and gains 0.5 a second. Emptied at t0, it holds 0.5 after one second, too
  // little for a take, and 1.0 after two, just enough for one.
  LimitBucket a{"a", {30, 0.5}};
  for (int i = 0; i < 30; ++i)
    EXPECT_TRUE(limits.TakeAt(a, t0));
  EXPECT_FALSE(limits.TakeAt(a, t0));
  // A bucket with another name has its own level, although its capacity and rate are the same.
  EXPECT_TRUE(limits.TakeAt(LimitBucket{"b", {30, 0.5}}, t0));
  EXPECT_FALSE(limits.TakeAt(a, t0 + std::chrono::seconds(1)));
  // This passes only if the refused takes at t0 and one second later cost nothing; otherwise the
  // level would still be below 1.
  EXPECT_TRUE(limits.TakeAt(a, t0 + std::chrono::seconds(2)));
  // Giving 1.0 back allows exactly one more take at the same moment, and the one after it is
  // refused again.
  limits.AddAt(a, 1.0, t0 + std::chrono::seconds(2));
  EXPECT_TRUE(limits.TakeAt(a, t0 + std::chrono::seconds(2)));
  EXPECT_FALSE(limits.TakeAt(a, t0 + std::chrono::seconds(2)));
  EXPECT_TRUE(limits.TakeAt(LimitBucket{"off", {0, 0}}, t0));  // capacity 0: no limit
  // What another server's take left, learned here, counts as taken here too.
  LocalLimits copy(true);
  // The learned level may be negative. From -2.0 at t0 it climbs to -2 + 2.5 = 0.5 after five
  // seconds, which is refused, and to -2 + 3 = 1.0 after six, which passes.
  copy.Learn(a, -2.0, t0);
  EXPECT_FALSE(copy.TakeAt(a, t0 + std::chrono::seconds(5)));
  EXPECT_TRUE(copy.TakeAt(a, t0 + std::chrono::seconds(6)));
  // Only the take that passed is reported, as -1.0; neither the learned level nor the refused take
  // appears. Reading the changes also clears them, so the second call finds none.
  auto changes = copy.TakeChanges();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].delta, -1.0);
  EXPECT_TRUE(copy.TakeChanges().empty());
}

// The socket keeps using `ioc` after it is returned, so the caller's context must outlive it.
tcp::socket Connect(asio::io_context& ioc, std::uint16_t port) {
  tcp::socket s(ioc);
  s.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
  return s;
}

// True when the server closes the connection (without answering) within `within`.
bool ClosedByServer(tcp::socket& s, std::chrono::milliseconds within) {
  auto until = std::chrono::steady_clock::now() + within;
  // A blocking read could wait far past the deadline, so the socket is polled instead; would_block
  // means that the connection is open and quiet.
  s.non_blocking(true);
  char c;
  while (std::chrono::steady_clock::now() < until) {
    boost::system::error_code ec;
    std::size_t n = s.read_some(asio::buffer(&c, 1), ec);
    if (ec == asio::error::would_block) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      continue;
    }
    // An end of stream or a reset sets `ec` with no bytes read and counts as closed. If a byte
    // arrives, the server has answered, and the result is false.
    return ec && n == 0;
  }
  return false;
}

TEST_F(SafetyTest, SlowAndSilentClientsAreDropped) {
  ServerOptions options = TestOptions();
  // The wait of 3000 ms used below leaves two seconds of slack over this timeout for a busy
  // machine.
  options.readTimeoutSeconds = 1;
  RunningServer server(*store, options);
  asio::io_context ioc;
  tcp::socket silent = Connect(ioc, server.port());
  tcp::socket slow = Connect(ioc, server.port());
  // The slow one sends half a request and stops: its deadline covers the whole request.
  asio::write(slow, asio::buffer(std::string("GET /ping HTTP/1.1\r\nHost: x\r\nContent-Le")));
  EXPECT_EQ(Http(server.port(), "GET", "/ping").status, 200);  // others are served meanwhile
  EXPECT_TRUE(ClosedByServer(silent, std::chrono::milliseconds(3000)));
  EXPECT_TRUE(ClosedByServer(slow, std::chrono::milliseconds(3000)));
}

// A GET with a body, then another request on the same connection: the first body must not
// leak into the second.
TEST_F(SafetyTest, KeepAliveConnectionsReadGetBodiesWhole) {
  RunningServer server(*store);
  std::int32_t id = server.RegisterOk("Alive01", 3);
  OJson key;
  key["id"] = id;
  std::string body = Encipher(key);
  // Both requests go out in one write, so the server may find the ping right behind the first body
  // in its buffer. Were that body left unread, its bytes would be parsed as the start of the next
  // request. "Connection: close" on the second makes the server end the stream, which ends the
  // read loop.
  std::string two =
      "GET /sorted_list HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n"
      "Content-Length: " +
      std::to_string(body.size()) + "\r\n\r\n" + body +
      "GET /ping HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n";
  asio::io_context ioc;
  tcp::socket s = Connect(ioc, server.port());
  asio::write(s, asio::buffer(two));
  std::string all;
  boost::system::error_code ec;
  char buf[4096];
  for (;;) {
    std::size_t n = s.read_some(asio::buffer(buf), ec);
    all.append(buf, n);
    if (ec) break;
  }
  EXPECT_EQ(all.find("HTTP/1.1 200"), 0u) << all;
  // The search starts at 10 to step over the first status line, so a match has to be the second
  // answer.
  EXPECT_NE(all.find("HTTP/1.1 200", 10), std::string::npos) << all;
  EXPECT_NE(all.find("pong"), std::string::npos) << all;
}

}  // namespace
}  // namespace cg::server::test

namespace cg::server::test {
namespace {

// A store whose database is gone: every call fails.
class BrokenStore : public PlayerStore {
 public:
  // A failed write is reported through `done`, called before the Submit call returns, while failed
  // reads throw. The server has to turn both ways into a 500.
  void SubmitInsert(std::int32_t, NewPlayer, WriteDone done) override { done(Failed()); }
  void SubmitUpdate(Upload, WriteDone done) override { done(Failed()); }
  std::optional<PlayerRecord> Find(std::int32_t) override { throw StoreError("gone"); }
  std::vector<PlayerRecord> Page(std::int64_t, std::size_t) override { throw StoreError("gone"); }
  // SchemaVersion, Indexed and Count return empty values and do not throw, unlike Find, Page and
  // Leaderboard.
  int SchemaVersion() override { return 0; }
  std::optional<std::vector<RankedPlayer>> Leaderboard(std::int32_t, std::size_t) override {
    throw StoreError("gone");
  }
  std::optional<IndexedPlayer> Indexed(std::int32_t) override { return std::nullopt; }
  std::int64_t Count() override { return 0; }

 private:
  // The exception is stored in the outcome without being thrown, so it reaches whoever handles the
  // outcome as a value.
  static WriteOutcome Failed() {
    WriteOutcome o;
    o.error = std::make_exception_ptr(StoreError("gone"));
    return o;
  }
};

TEST(StoreFaults, AreAnswered500AndTheServerStaysUp) {
  BrokenStore store;
  RunningServer server(store);
  EXPECT_EQ(server.Register("Valid01").status, 500);
  // A store that fails must not look like a missing player: the answer is 500 here, where an
  // unknown id gives 404.
  EXPECT_EQ(server.GetUserData(123456, "Valid01").status, 500);
  EXPECT_EQ(server.SendUserData(123456, "Valid01", 3).status, 500);
  EXPECT_EQ(server.SortedList(123456).status, 500);
  EXPECT_EQ(Http(server.port(), "GET", "/ping").status, 200);
}

// curl and other clients wait for "100 Continue" before sending a larger body.
TEST(Transport, AnswersExpectContinue) {
  ScratchStore scratch("sqlite");
  auto store = scratch.Open();
  RunningServer server(*store);
  asio::io_context ioc;
  tcp::socket s(ioc);
  s.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), server.port()));
  std::string body = R"({"version":"1.0.0","slideNum":0})";
  // Only the headers are sent, and the body is held back. The joined string is a temporary, which
  // is fine because the blocking write is done before it goes.
  asio::write(s, asio::buffer("GET /check_version_get_news HTTP/1.1\r\nHost: x\r\n"
                              "Expect: 100-continue\r\nConnection: close\r\nContent-Length: " +
                              std::to_string(body.size()) + "\r\n\r\n"));
  char buf[4096];
  // With no body sent yet, the interim answer is all the server can send. A server that waited for
  // the body would leave this read hanging.
  std::size_t n = s.read_some(asio::buffer(buf));
  EXPECT_EQ(std::string(buf, n).find("HTTP/1.1 100 Continue"), 0u);
  asio::write(s, asio::buffer(body));
  std::string all;
  boost::system::error_code ec;
  // The request asked for the connection to be closed, so reading until an error collects the
  // whole final answer.
  for (;;) {
    n = s.read_some(asio::buffer(buf), ec);
    all.append(buf, n);
    if (ec) break;
  }
  EXPECT_NE(all.find("HTTP/1.1 200"), std::string::npos) << all;
  EXPECT_NE(all.find("updateTimeInterval"), std::string::npos) << all;
}

}  // namespace
}  // namespace cg::server::test
