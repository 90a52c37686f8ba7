// RestartTest.cpp -- the server program itself: every acknowledged write survives kill -9 and
// a restart, on both stores; SIGTERM stops it cleanly; a store or port it cannot use ends it
// with a message and a non-zero status.
#include <sys/wait.h>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <thread>

#include "ServerTestSupport.h"

namespace cg::server::test {
namespace {

using Json = nlohmann::json;
using OJson = nlohmann::ordered_json;

// The scratch store belongs to the fixture and is reached by URL, so its data outlives each server
// process started on it.
class RestartTest : public ::testing::TestWithParam<std::string> {
 protected:
  ScratchStore scratch{GetParam()};
};

// Returns 0 for every kind of failure: no connection, a refusal, or an answer without an id.
// Parsing with exceptions turned off yields a discarded value on bad input, which is_object() then
// rejects.
std::int32_t RegisterOver(std::uint16_t port, const std::string& name, double score) {
  OJson j;
  j["username"] = name;
  j["text"] = DeviceText();
  j["score"] = score;
  j["camp"] = DefaultCamp(score);
  HttpAnswer a = Http(port, "POST", "/store", Encipher(j));
  if (a.status != 200) return 0;
  Json id = Json::parse(Decipher(a.body), nullptr, false);
  return id.is_object() && id.contains("id") ? id["id"].get<std::int32_t>() : 0;
}

TEST_P(RestartTest, AcknowledgedWritesSurviveKillNine) {
  CG_REQUIRE_STORE(scratch);
  std::uint16_t port = FreePort();
  std::vector<std::pair<std::string, std::int32_t>> acked;
  {
    ServerProcess server(scratch.url(), port);
    ASSERT_TRUE(server.WaitReady());
    // Writers keep going while the server is killed; only what was answered counts.
    std::vector<std::thread> writers;
    std::mutex m;
    std::atomic<bool> stop{false};
    for (int t = 0; t < 4; ++t) {
      // t is captured by value because the loop changes it while the threads run. Everything else
      // is shared by reference, which holds because the writers are joined before this block ends.
      writers.emplace_back([&, t] {
        for (int i = 0; !stop.load() && i < 400; ++i) {
          std::string name = "Crash" + std::to_string(t) + "x" + std::to_string(i);
          std::int32_t id = RegisterOver(port, name, i);
          // Once the server is gone each request fails, so a failed registration ends the writer.
          if (id == 0) break;
          OJson up;
          up["id"] = id;
          up["username"] = name;
          up["score"] = i + 1000;
          up["camp"] = DefaultCamp(i + 1000);
          bool uploaded = Http(port, "PUT", "/send_user_data", Encipher(up)).status == 200;
          std::lock_guard lock(m);
          // A trailing "!" marks a player whose registration was acknowledged but whose upload was
          // not. Names here consist of letters and digits, so the mark cannot be mistaken for part
          // of one.
          acked.emplace_back(uploaded ? name : name + "!", id);
        }
      });
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    // The kill comes before the stop flag so that writers are still sending when it strikes. With
    // the order reversed they could finish first, and no write would be interrupted.
    server.Kill(SIGKILL);
    stop = true;
    for (auto& w : writers)
      w.join();
  }
  // Guards against a run in which hardly anything was acknowledged and the checks below would
  // prove little.
  ASSERT_GT(acked.size(), 10u);
  ServerProcess again(scratch.url(), port);
  ASSERT_TRUE(again.WaitReady());
  for (auto [tagged, id] : acked) {
    bool uploaded = tagged.back() != '!';
    std::string name = uploaded ? tagged : tagged.substr(0, tagged.size() - 1);
    OJson key;
    key["id"] = id;
    key["username"] = name;
    HttpAnswer a = Http(port, "GET", "/get_user_data", Encipher(key));
    ASSERT_EQ(a.status, 200) << name;
    Json data = Json::parse(Decipher(a.body));
    // Registration stored a score below 400 and the upload one of at least 1000, so the value
    // shows whether the upload survived. An unacknowledged upload may or may not have been stored,
    // so its score is not checked.
    if (uploaded) {
      EXPECT_GE(data["score"].get<double>(), 1000) << name;
    }
    OJson rank;
    rank["id"] = id;
    EXPECT_EQ(Http(port, "GET", "/sorted_list", Encipher(rank)).status, 200) << name;
  }
  again.Kill(SIGTERM);
}

INSTANTIATE_TEST_SUITE_P(Stores, RestartTest, ::testing::Values("sqlite", "postgres"),
                         [](const auto& info) { return info.param; });

// Runs the program with arguments to its end; its status and what it printed.
std::pair<int, std::string> RunToEnd(const std::string& args) {
  // Error output is joined to standard output because popen reads only the latter.
  std::string command = ServerBinary() + " " + args + " 2>&1";
  FILE* p = ::popen(command.c_str(), "r");
  std::string out;
  char buf[512];
  // Reads to the end of the output before pclose, so the program is not cut off while it is still
  // printing.
  while (std::size_t n = std::fread(buf, 1, sizeof buf, p))
    out.append(buf, n);
  int status = ::pclose(p);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

TEST(ServerProgram, StopsCleanlyOnSigtermAndSigint) {
  ScratchStore scratch("sqlite");
  std::uint16_t port = FreePort();
  // Both rounds use the same port and store. Kill waits for the process to end, so the first
  // server has let go of them before the second starts.
  for (int signal : {SIGTERM, SIGINT}) {
    ServerProcess server(scratch.url(), port);
    ASSERT_TRUE(server.WaitReady());
    int status = server.Kill(signal);
    // A process ended by the signal's default action would not count as exited, so this also
    // proves that the signal was handled.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "signal " << signal;
  }
}

TEST(ServerProgram, ExitsWithAMessageWhenItCannotStart) {
  auto [code, out] = RunToEnd("--store sqlite:/nonexistent-folder/x/p.db --listen 127.0.0.1:0");
  EXPECT_NE(code, 0);
  EXPECT_NE(out.find("cannot open SQLite store"), std::string::npos) << out;

  std::tie(code, out) = RunToEnd("--store mysql://x --listen 127.0.0.1:0");
  EXPECT_NE(code, 0);
  EXPECT_NE(out.find("unknown store"), std::string::npos) << out;

  ScratchStore scratch("sqlite");
  std::uint16_t port = FreePort();
  // Holds the port for the next start. That start gets a store of its own, which leaves the port
  // as the reason for its failure.
  ServerProcess holder(scratch.url(), port);
  ASSERT_TRUE(holder.WaitReady());
  ScratchStore other("sqlite");
  std::tie(code, out) =
      RunToEnd("--store " + other.url() + " --listen 127.0.0.1:" + std::to_string(port));
  EXPECT_NE(code, 0);
  EXPECT_NE(out.find("cannot listen"), std::string::npos) << out;

  std::tie(code, out) = RunToEnd("--listen nowhere");
  EXPECT_NE(code, 0);
  std::tie(code, out) = RunToEnd("--news /nonexistent.json --store " + other.url());
  EXPECT_NE(code, 0);
  EXPECT_NE(out.find("news"), std::string::npos) << out;
}

}  // namespace
}  // namespace cg::server::test
