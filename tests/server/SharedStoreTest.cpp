// SharedStoreTest.cpp -- several server programs on one PostgreSQL database: they rank alike,
// a score written through one is ranked by the others, the limits hold across all of them, one
// killed under load loses no acknowledged write; and a database held up by a lock stalls no
// answer that needs none.
#include <libpq-fe.h>
#include <signal.h>

#include <atomic>
#include <future>
#include <mutex>
#include <thread>

#include "ServerTestSupport.h"

namespace cg::server::test {
namespace {

using Json = nlohmann::json;

class SharedStoreTest : public ::testing::Test {
 protected:
  ScratchStore scratch{"postgres"};
};

// Asks again until `done` holds; how often is bounded, not how long it takes.
template <class F>
bool Eventually(F done) {
  for (int i = 0; i < 1000; ++i) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

// The deciphered leaderboard a server gives for `id`.
std::string Board(std::uint16_t port, std::int32_t id) {
  HttpAnswer a = Http(port, "GET", "/sorted_list", RankBody(id));
  return a.status == 200 ? Decipher(a.body) : "status " + std::to_string(a.status);
}

TEST_F(SharedStoreTest, ThreeServersRankAlikeAndShareTheirLimits) {
  CG_REQUIRE_STORE(scratch);
  std::vector<std::uint16_t> ports;
  std::vector<std::unique_ptr<ServerProcess>> servers;
  for (int i = 0; i < 3; ++i) {
    ports.push_back(FreePort());
    servers.push_back(std::make_unique<ServerProcess>(
        scratch.url(), ports.back(), std::vector<std::string>{"--guess-limit", "3"}));
  }
  for (auto& s : servers)
    ASSERT_TRUE(s->WaitReady());

  // Players register through each of them in turn.
  std::vector<std::int32_t> ids;
  for (int i = 0; i < 15; ++i) {
    HttpAnswer a =
        Http(ports[i % 3], "POST", "/store", RegisterBody("Shared" + std::to_string(i), i));
    ASSERT_EQ(a.status, 200) << a.body;
    ids.push_back(IdOf(a));
  }
  // Each server has heard of every registration: all give one board.
  for (std::int32_t id : {ids[0], ids[7], ids[14]})
    EXPECT_TRUE(Eventually([&] {
      std::string first = Board(ports[0], id);
      return first == Board(ports[1], id) && first == Board(ports[2], id);
    })) << Board(ports[0], id)
        << "\n"
        << Board(ports[1], id) << "\n"
        << Board(ports[2], id);

  // A score written through one is ranked by the others.
  ASSERT_EQ(Http(ports[1], "PUT", "/update_score", UploadBody(ids[3], "Shared3", 1000)).status,
            200);
  for (std::uint16_t port : {ports[0], ports[2]}) {
    EXPECT_TRUE(Eventually([&] {
      Json rows = Json::parse(Board(port, ids[3]), nullptr, false);
      return rows.is_array() && !rows.empty() && rows[0]["id"] == ids[3] &&
             rows[0]["sequence"] == 1;
    })) << Board(port, ids[3]);
  }
  ASSERT_EQ(Board(ports[0], ids[0]), Board(ports[1], ids[0]));

  // Wrong pairs naming one player, one through each server: the name's three guesses are spent
  // across all of them, so each refuses the next, the right pair included.
  std::int32_t wrong = ids[5] == 2147483647 ? ids[5] - 1 : ids[5] + 1;
  for (int i = 0; i < 3; ++i) {
    From from;
    from.address = "127.0.0." + std::to_string(20 + i);
    EXPECT_EQ(Http(from, ports[i], "PUT", "/update_score", UploadBody(wrong, "Shared5", 1)).status,
              404);
  }
  for (int i = 0; i < 3; ++i) {
    From from;
    from.address = "127.0.0." + std::to_string(30 + i);
    EXPECT_EQ(Http(from, ports[i], "PUT", "/update_score", UploadBody(ids[5], "Shared5", 1)).status,
              429)
        << "server " << i;
  }
}

TEST_F(SharedStoreTest, AServerKilledUnderLoadLosesNoAcknowledgedWrite) {
  CG_REQUIRE_STORE(scratch);
  std::vector<std::uint16_t> ports;
  std::vector<std::unique_ptr<ServerProcess>> servers;
  for (int i = 0; i < 3; ++i) {
    ports.push_back(FreePort());
    servers.push_back(std::make_unique<ServerProcess>(scratch.url(), ports.back()));
  }
  for (auto& s : servers)
    ASSERT_TRUE(s->WaitReady());

  struct Acked {
    std::string name;
    std::int32_t id;
    double score;  // 0: only the registration was acknowledged
  };
  std::mutex m;
  std::vector<Acked> acked;
  std::atomic<bool> stop{false};
  std::vector<std::thread> writers;
  for (int t = 0; t < 6; ++t) {
    writers.emplace_back([&, t] {
      for (int i = 0; !stop.load(); ++i) {
        std::uint16_t port = ports[static_cast<std::size_t>(i + t) % 3];
        std::string name = "Kill" + std::to_string(t) + "x" + std::to_string(i);
        std::int32_t id = IdOf(Http(port, "POST", "/store", RegisterBody(name, 1)));
        if (id == 0) continue;  // not acknowledged (the killed server)
        double score = 1000 + i;
        bool uploaded =
            Http(port, "PUT", "/send_user_data", UploadBody(id, name, score)).status == 200;
        std::lock_guard lock(m);
        acked.push_back({name, id, uploaded ? score : 0.0});
      }
    });
  }
  auto count = [&] {
    std::lock_guard lock(m);
    return acked.size();
  };
  ASSERT_TRUE(Eventually([&] { return count() >= 150; }));
  servers[1]->Kill(SIGKILL);
  std::size_t atKill = count();
  ASSERT_TRUE(Eventually([&] { return count() >= atKill + 150; }));
  stop = true;
  for (auto& w : writers)
    w.join();

  // Everything acknowledged, by any of them, is there and ranked through the survivors.
  for (const Acked& a : acked) {
    HttpAnswer look = Http(ports[0], "GET", "/get_user_data", PairBody(a.id, a.name));
    ASSERT_EQ(look.status, 200) << a.name;
    if (a.score > 0) {
      EXPECT_EQ(Json::parse(Decipher(look.body))["score"].get<double>(), a.score) << a.name;
    }
  }
  for (std::uint16_t port : {ports[0], ports[2]})
    EXPECT_TRUE(Eventually([&] {
      Json rows = Json::parse(Board(port, acked.back().id), nullptr, false);
      return rows.is_array() && !rows.empty();
    }));
}

TEST_F(SharedStoreTest, ALockedTableStallsNoAnswerThatNeedsNoWrite) {
  CG_REQUIRE_STORE(scratch);
  auto store = scratch.Open();
  ServerOptions options = TestOptions();
  options.threads = 2;
  RunningServer server(*store, options);
  std::int32_t id = server.RegisterOk("Locked01", 5);

  // Another session holds the table: every write waits behind it.
  PGconn* holder = PQconnectdb(scratch.url().c_str());
  ASSERT_EQ(PQstatus(holder), CONNECTION_OK);
  PQclear(PQexec(holder, "BEGIN; LOCK TABLE players IN ACCESS EXCLUSIVE MODE"));
  std::vector<std::future<HttpAnswer>> uploads;
  for (int i = 0; i < options.threads; ++i)
    uploads.push_back(std::async(std::launch::async,
                                 [&, i] { return server.SendUserData(id, "Locked01", 10 + i); }));
  EXPECT_EQ(Http(server.port(), "GET", "/ping").status, 200);
  EXPECT_EQ(Http(server.port(), "GET", "/check_version_get_news", R"({"version":"1","slideNum":0})")
                .status,
            200);
  EXPECT_EQ(server.SortedList(id).status, 200);
  PQclear(PQexec(holder, "COMMIT"));
  PQfinish(holder);
  for (auto& u : uploads)
    EXPECT_EQ(u.get().status, 200);
}

}  // namespace
}  // namespace cg::server::test
