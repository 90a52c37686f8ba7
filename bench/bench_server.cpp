// bench_server.cpp -- the server's own costs without the network: a rank and leaderboard among
// a million players in the rank index, the request readers, and durable registrations straight
// into the SQLite store (WAL, full sync) on the working directory's disk, one at a time and
// committed in groups.
//
// For the HTTP load script scripts/bench-server.sh, and then it exits:
//   `bench_server --write-bodies N FILE` writes N enciphered registration bodies (one a line,
//   each a new name);
//   `bench_server --write-score-bodies PLAYERS FILE` writes an enciphered score upload for each
//   line "id,name,..." of PLAYERS.
#include <benchmark/benchmark.h>

#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "persistence/GameDataJson.h"
#include "platform/core/Log.h"
#include "platform/io/Settings.h"
#include "server/RankIndex.h"
#include "server/RequestReader.h"
#include "server/SqliteStore.h"

namespace {

using namespace cg::server;
constexpr int kPlayers = 1000000;

std::string Camp() {
  return cg::GameDataJson::ShopAndMoneyToJson(*cg::GameDataJson::ShopAndMoneyFromJson("{}"));
}

std::string RegisterJson(const std::string& name, int score) {
  nlohmann::ordered_json j;
  j["username"] = name;
  j["text"] = R"({"ComputerName":"bench","FirstLogInData":"2026-12-24 00:00:00.000"})";
  j["score"] = score;
  j["camp"] = Camp();
  return j.dump();
}

// A million players with scores spread over 0..99999, built once.
const RankIndex& MillionIndex() {
  static RankIndex* index = [] {
    auto* r = new RankIndex;
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> score(0, 99999);
    for (int i = 0; i < kPlayers; ++i)
      r->Put(100000 + i, i, score(rng), 0, 0, "Player" + std::to_string(i));
    return r;
  }();
  return *index;
}

// The player ranked nearest the middle.
std::int32_t MiddlePlayer(const RankIndex& index) {
  for (std::int32_t id = 100000;; ++id)
    if (auto rank = index.Rank(id);
        rank && *rank > kPlayers / 2 - 2000 && *rank < kPlayers / 2 + 2000)
      return id;
}

void BM_LeaderboardAmongAMillion(benchmark::State& state) {
  const RankIndex& index = MillionIndex();
  std::int32_t id = MiddlePlayer(index);
  for (auto _ : state)
    benchmark::DoNotOptimize(index.Leaderboard(id, 10));
  state.counters["rank"] = static_cast<double>(*index.Rank(id));
}
BENCHMARK(BM_LeaderboardAmongAMillion);

void BM_ReadRegisterBody(benchmark::State& state) {
  RequestReader reader(cg::Settings::kDefaultServerKey);
  std::string body = reader.Encipher(RegisterJson("Pilot123", 50));
  for (auto _ : state)
    benchmark::DoNotOptimize(reader.ReadRegister(body));
}
BENCHMARK(BM_ReadRegisterBody);

// An SQLite store in a folder of its own on the working directory's disk, removed afterwards.
class BenchStore {
 public:
  explicit BenchStore(const char* name) : folder_(std::filesystem::current_path() / name) {
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    store_ = std::make_unique<SqliteStore>((folder_ / "players.db").string());
  }
  ~BenchStore() {
    store_.reset();
    std::filesystem::remove_all(folder_);
  }
  SqliteStore& operator*() { return *store_; }

 private:
  std::filesystem::path folder_;
  std::unique_ptr<SqliteStore> store_;
};

void BM_DurableRegistration(benchmark::State& state) {
  BenchStore store("bench-server-store");
  NewPlayer p{"", R"({"ComputerName":"bench"})", 10, Camp()};
  std::int32_t id = 100000;
  for (auto _ : state) {
    p.username = "Reg" + std::to_string(id);
    if ((*store).Insert(id++, p) != StoreStatus::Ok) state.SkipWithError("insert failed");
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DurableRegistration)->UseRealTime()->MinTime(2.0);

// As the server makes them: many registrations in flight, committed together.
void BM_GroupCommittedRegistrations(benchmark::State& state) {
  BenchStore store("bench-server-group");
  NewPlayer p{"", R"({"ComputerName":"bench"})", 10, Camp()};
  std::int32_t id = 100000;
  const int inFlight = static_cast<int>(state.range(0));
  for (auto _ : state) {
    std::mutex m;
    std::condition_variable done;
    int left = inFlight;
    for (int i = 0; i < inFlight; ++i) {
      p.username = "Grp" + std::to_string(id);
      (*store).SubmitInsert(id++, p, [&](WriteOutcome) {
        std::lock_guard lock(m);
        if (--left == 0) done.notify_one();
      });
    }
    std::unique_lock lock(m);
    done.wait(lock, [&] { return left == 0; });
  }
  state.SetItemsProcessed(state.iterations() * inFlight);
}
BENCHMARK(BM_GroupCommittedRegistrations)->Arg(100)->UseRealTime()->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  cg::Log::SetMuted(true);
  if (argc == 4 && std::strcmp(argv[1], "--write-bodies") == 0) {
    RequestReader reader(cg::Settings::kDefaultServerKey);
    std::ofstream out(argv[3]);
    const int n = std::atoi(argv[2]);
    // Names unique to this file, so a run can follow another on the same store.
    const std::string run = std::to_string(std::random_device{}() % 100000);
    for (int i = 0; i < n; ++i)
      out << reader.Encipher(RegisterJson("B" + run + "x" + std::to_string(i), i % 1000)) << '\n';
    return out ? 0 : 1;
  }
  if (argc == 4 && std::strcmp(argv[1], "--write-score-bodies") == 0) {
    RequestReader reader(cg::Settings::kDefaultServerKey);
    std::ifstream players(argv[2]);
    std::ofstream out(argv[3]);
    std::string line;
    for (int i = 0; std::getline(players, line); ++i) {
      std::size_t comma = line.find(',');
      std::size_t next = line.find(',', comma + 1);
      nlohmann::ordered_json j;
      j["id"] = std::stoi(line.substr(0, comma));
      j["username"] = line.substr(comma + 1, next - comma - 1);
      j["score"] = 100000 + i % 1000;
      out << reader.Encipher(j.dump()) << '\n';
    }
    return out ? 0 : 1;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
