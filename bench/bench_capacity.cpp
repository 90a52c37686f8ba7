// bench_capacity.cpp -- the capacity battle: the real battle scene with 1 500 aircraft in flight
// and 200 missiles homing on them, fired through the launcher the battle controller uses, with
// the sight, seekers, score and sound all running. Reports the time of one frame and, over a
// long battle, the resident memory and its growth; each with the effects' particles simulated,
// as in a window, and without them, as the game without a window runs.
//
// The missiles are kept at 200: those that burst or fail are replaced between timed frames.
// CG_BENCH_MINUTES sets the game minutes of the memory run (default 30). The resident size is
// the whole process's, which keeps what an earlier run in it took: run one memory benchmark per
// process (--benchmark_filter=Memory/ or MemoryUndrawn).
#include <benchmark/benchmark.h>

#include <unistd.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "battle/CurrentAirCruftsState.h"
#include "battle/EnemyActions.h"
#include "bot/BattleBot.h"
#include "platform/core/Log.h"
#include "platform/render/ParticleSystem.h"
#include "scenes/SeededBattle.h"
#include "weapons/MissileStats.h"

namespace cg_bench {

using namespace cg;

constexpr double kFrame = 1.0 / 60.0;
constexpr int kAircraft = 1500;
constexpr int kMissiles = 200;

// Bytes the program holds allocated, as against the pages the heap keeps: a resident size that
// grows while this stays flat is the allocator's holes, not something kept.
double HeapInUseMiB() {
#if defined(__GLIBC__)
  return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0);
#else
  return 0.0;
#endif
}

double ResidentMiB() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) /
         (1024.0 * 1024.0);
}

struct CapacityBattle : SeededBattle {
  CapacityBattle() : SeededBattle(1) {
    Log::SetMuted(true);
    // The limit is sqrt(L) + StartEnemyNumber, held as one more container than that at L = 0.
    GameMaster().GetComponent<EnemyActions>()->StartEnemyNumber = kAircraft - 1;
    world.Step(kFrame);
    CloseBriefing();
    inProgress = scene->Find("EnemyTargets/InProgress");
    for (int i = 0; i < kAircraft + 120 && static_cast<int>(inProgress->childCount()) < kAircraft;
         ++i)
      world.Step(kFrame);
    Seconds(30 * kFrame, kFrame);  // past the first list rebuilds
    GameObject* missiles = scene->Find("Missiles");
    launcher = missiles ? missiles->GetComponent("SelectAndLaunchRocket") : nullptr;
    flying = missiles ? missiles->FindChild("InProgress") : nullptr;
    GameObject* player = scene->Find("Player");
    launchPoint = player ? player->FindChild("Main Camera") : nullptr;
    TopUp();
    world.Step(kFrame);
  }
  ~CapacityBattle() { Log::SetMuted(false); }

  // Fires missiles through the launcher until 200 are in flight, each at a listed aircraft.
  void TopUp() {
    if (!launcher || !flying) return;
    CurrentAirCruftsState& list = Aircraft();
    int n = list.targetsNum;
    for (int i = static_cast<int>(flying->childCount()); i < kMissiles && n > 0; ++i) {
      GameObject* target = list.targetArray[static_cast<std::size_t>(next_++ % n)].get();
      if (!target) continue;
      launcher->Call("SelectAndLaunchMissileByName",
                     {Value(std::string("Stinger")), Value(Ref<GameObject>(target)),
                      Value(Ref<GameObject>(launchPoint))});
    }
  }

  GameObject* inProgress = nullptr;
  GameObject* flying = nullptr;
  GameObject* launchPoint = nullptr;
  Component* launcher = nullptr;
  int next_ = 0;
};

// Whether effects simulate their particles. Only the renderer reads them, so the game without a
// window switches them off; an older build without the switch always simulates them, which the
// counter particles_drawn shows.
template <class Effects>
bool SetParticlesDrawn(bool drawn) {
  if constexpr (requires { Effects::SetDrawn(drawn); }) {
    Effects::SetDrawn(drawn);
    return drawn;
  } else {
    return true;
  }
}

void RunCapacityFrames(benchmark::State& state, bool drawn) {
  const bool simulated = SetParticlesDrawn<ParticleSystem>(drawn);
  CapacityBattle battle;
  for (auto _ : state) {
    battle.world.Step(kFrame);
    if (battle.flying && static_cast<int>(battle.flying->childCount()) < kMissiles) {
      state.PauseTiming();
      battle.TopUp();
      state.ResumeTiming();
    }
  }
  state.counters["aircraft"] = static_cast<double>(battle.inProgress->childCount());
  state.counters["missiles"] =
      battle.flying ? static_cast<double>(battle.flying->childCount()) : 0.0;
  state.counters["resident_MiB"] = ResidentMiB();
  state.counters["particles_drawn"] = simulated ? 1.0 : 0.0;
  state.counters["live_particles"] = ParticleSystem::liveParticles();
  SetParticlesDrawn<ParticleSystem>(true);
}

// As a windowed game steps it (drawing aside): effects simulate their particles.
void BM_CapacityBattleFrame(benchmark::State& state) {
  RunCapacityFrames(state, true);
}
BENCHMARK(BM_CapacityBattleFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// As the game without a window steps it: the same battle, effects hold their state only.
void BM_CapacityBattleFrameUndrawn(benchmark::State& state) {
  RunCapacityFrames(state, false);
}
BENCHMARK(BM_CapacityBattleFrameUndrawn)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Resident memory after set-up, once settled (5 game minutes in), at its peak and at the end of
// a long capacity battle (missiles kept at 200).
void RunCapacityMemory(benchmark::State& state, bool drawn) {
  const bool simulated = SetParticlesDrawn<ParticleSystem>(drawn);
  const char* env = std::getenv("CG_BENCH_MINUTES");
  const double minutes = env ? std::atof(env) : 30.0;
  for (auto _ : state) {
    CapacityBattle battle;
    const double atStart = ResidentMiB();
    const long frames = static_cast<long>(minutes * 60.0 / kFrame);
    const long perMinute = static_cast<long>(60.0 / kFrame);
    // The first minutes fill the pools (particles, missiles, list capacities); after that the
    // resident size must stay flat.
    const long settled = std::min(frames / 2, 5 * perMinute);
    double atSettled = atStart, peak = atStart, heapAtSettled = HeapInUseMiB();
    for (long f = 0; f < frames; ++f) {
      battle.world.Step(kFrame);
      if (f % 30 == 0) battle.TopUp();
      if (f % perMinute == 0) peak = std::max(peak, ResidentMiB());
      if (f == settled) {
        atSettled = ResidentMiB();
        heapAtSettled = HeapInUseMiB();
      }
    }
    const double atEnd = ResidentMiB();
    state.counters["game_minutes"] = minutes;
    state.counters["resident_start_MiB"] = atStart;
    state.counters["resident_settled_MiB"] = atSettled;
    state.counters["resident_peak_MiB"] = std::max(peak, atEnd);
    state.counters["resident_end_MiB"] = atEnd;
    state.counters["growth_after_settling_MiB"] = atEnd - atSettled;
    state.counters["heap_in_use_growth_MiB"] = HeapInUseMiB() - heapAtSettled;
#if defined(__GLIBC__)
    // What the resident size is once the allocator hands its free pages back.
    malloc_trim(0);
    state.counters["resident_end_trimmed_MiB"] = ResidentMiB();
#endif
  }
  // Room the effects' particles have taken at their busiest: it is never handed back.
  state.counters["particle_pool_MiB"] =
      static_cast<double>(ParticleStore::pooledBlocks() * sizeof(ParticleStore::Block)) /
      (1024.0 * 1024.0);
  state.counters["particles_drawn"] = simulated ? 1.0 : 0.0;
  SetParticlesDrawn<ParticleSystem>(true);
}

void BM_CapacityBattleMemory(benchmark::State& state) {
  RunCapacityMemory(state, true);
}
BENCHMARK(BM_CapacityBattleMemory)->Iterations(1)->Unit(benchmark::kSecond);

void BM_CapacityBattleMemoryUndrawn(benchmark::State& state) {
  RunCapacityMemory(state, false);
}
BENCHMARK(BM_CapacityBattleMemoryUndrawn)->Iterations(1)->Unit(benchmark::kSecond);

// A player's battle beside the capacity one: the bot plays ten minutes from a save that owns
// both batteries and the radar (the most missiles a player's battle flies), every effect
// simulated. The most particles alive in any frame, against the budget of all effects
// together: a player's battle should never come near it, so the budget changes no look.
void BM_PlayersBattleParticles(benchmark::State& state) {
  int peak = 0;
  const int firedBefore = MissileStats::fired();
  for (auto _ : state) {
    Log::SetMuted(true);
    SeededBattle battle(1);
    battle.SaveOwnsEverySystem();
    StartBattleBot(battle.world);
    for (long f = 0; f < static_cast<long>(600.0 / kFrame); ++f) {
      battle.world.Step(kFrame);
      peak = std::max(peak, ParticleSystem::liveParticles());
    }
    StopBattleBot();
    Log::SetMuted(false);
  }
  state.counters["peak_live_particles"] = peak;
  state.counters["missiles_fired"] = MissileStats::fired() - firedBefore;
  state.counters["share_of_budget"] =
      static_cast<double>(peak) / static_cast<double>(ParticleSystem::kMaxLiveParticles);
}
BENCHMARK(BM_PlayersBattleParticles)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace cg_bench

BENCHMARK_MAIN();
