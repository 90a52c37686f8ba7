// bench_save.cpp -- SaveGameData and the first LoadGameData after it (the one that reads and
// deciphers the file), with and without the two fsync calls of the atomic write, plus a cached
// load. Each run times 1 000 save/load pairs with std::chrono and reports median and worst.
//
// The data folder is a fresh folder in the working directory (or $CG_BENCH_DIR), so the fsync
// cost is that of a real disk, not of a tmpfs.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "persistence/GameDataTree.h"
#include "persistence/GameSettingsObjects.h"
#include "persistence/SaveLoadData.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/io/AtomicFile.h"
#include "platform/io/DataFolder.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
constexpr int kPairs = 1000;

// A started save manager on a scene, in a folder of its own.
struct Game {
  Game() {
    const char* base = std::getenv("CG_BENCH_DIR");
    std::string templ = (fs::path(base ? base : ".") / "bench-save-XXXXXX").string();
    if (!::mkdtemp(templ.data())) std::abort();
    folder = templ;
    cg::Log::SetMuted(true);
    cg::SetDataFolder(folder);
    world = std::make_unique<cg::World>();
    scene = &world->CreateActiveScene("Bench");
    cg::AddGameSettingsObjects(*scene);
    world->Step(0.02);
    manager = scene->Find("GameSetttings/GameSaveLoad")->GetComponent<cg::SaveLoadData>();
    tree = manager->LoadGameData();
    // A player well into the game.
    tree->playerData->UserName = "Commander";
    tree->playerData->ID = 123456;
    tree->playerData->BestLockLevelScore = 4250;
    tree->playerData->shopAndMoney->Money = 1234567.5;
    tree->playerData->shopAndMoney->hAWKUpgrades->Equiped = 2;
    tree->playerData->shopAndMoney->radarUpgrades->UpTimeUpgradeLVL = 3;
  }
  ~Game() {
    world.reset();
    cg::SetDataFolder("");
    cg::AtomicFile::SetSyncForTesting(true);
    fs::remove_all(folder);
  }
  std::string folder;
  std::unique_ptr<cg::World> world;
  cg::Scene* scene = nullptr;
  cg::SaveLoadData* manager = nullptr;
  std::shared_ptr<cg::GameData> tree;
};

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}
double Worst(const std::vector<double>& v) {
  return *std::max_element(v.begin(), v.end());
}
double Micros(Clock::duration d) {
  return std::chrono::duration<double, std::micro>(d).count();
}

void BM_SaveThenFirstLoad(benchmark::State& state, bool sync) {
  Game game;
  cg::AtomicFile::SetSyncForTesting(sync);
  std::vector<double> save, load;
  for (auto _ : state) {
    save.clear();
    load.clear();
    for (int i = 0; i < kPairs; ++i) {
      game.tree->playerData->shopAndMoney->Money += 25;
      auto t0 = Clock::now();
      game.manager->SaveGameData(game.tree);
      auto t1 = Clock::now();
      auto read = game.manager->LoadGameData();
      auto t2 = Clock::now();
      benchmark::DoNotOptimize(read);
      save.push_back(Micros(t1 - t0));
      load.push_back(Micros(t2 - t1));
    }
  }
  state.counters["save_median_us"] = Median(save);
  state.counters["save_worst_us"] = Worst(save);
  state.counters["load_median_us"] = Median(load);
  state.counters["load_worst_us"] = Worst(load);
}
BENCHMARK_CAPTURE(BM_SaveThenFirstLoad, fsync, true)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SaveThenFirstLoad, no_fsync, false)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The floor a save cannot go below: the same bytes written the crash-safe way by hand (write a
// temporary file, fsync it, rename it over the target, fsync the folder), in the same folder,
// interleaved with real saves so both see the same disk.
void BareAtomicWrite(const std::string& folder, const std::string& bytes) {
  const std::string target = folder + "/bare.xml";
  const std::string temp = target + ".tmp";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) std::abort();
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n <= 0) std::abort();
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) std::abort();
  if (::rename(temp.c_str(), target.c_str()) != 0) std::abort();
  int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd < 0) std::abort();
  ::fsync(dfd);
  ::close(dfd);
}

void BM_SaveVersusBareAtomicWrite(benchmark::State& state) {
  Game game;
  cg::AtomicFile::SetSyncForTesting(true);
  const std::string savePath = game.folder + "/gameData.xml";
  std::vector<double> save, bare;
  for (auto _ : state) {
    save.clear();
    bare.clear();
    for (int i = 0; i < kPairs / 2; ++i) {
      game.tree->playerData->shopAndMoney->Money += 25;
      auto t0 = Clock::now();
      game.manager->SaveGameData(game.tree);
      auto t1 = Clock::now();
      std::string bytes = cg::AtomicFile::Read(savePath);  // same size, not timed
      auto t2 = Clock::now();
      BareAtomicWrite(game.folder, bytes);
      auto t3 = Clock::now();
      save.push_back(Micros(t1 - t0));
      bare.push_back(Micros(t3 - t2));
    }
  }
  state.counters["save_median_us"] = Median(save);
  state.counters["bare_write_median_us"] = Median(bare);
  state.counters["save_over_bare"] = Median(save) / Median(bare);
}
BENCHMARK(BM_SaveVersusBareAtomicWrite)->Iterations(1)->Unit(benchmark::kMillisecond);

// What most callers pay: the cache is valid, no file access.
void BM_CachedLoad(benchmark::State& state) {
  Game game;
  game.manager->LoadGameData();
  for (auto _ : state)
    benchmark::DoNotOptimize(game.manager->LoadGameData());
}
BENCHMARK(BM_CachedLoad);

}  // namespace

BENCHMARK_MAIN();
