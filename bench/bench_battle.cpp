// bench_battle.cpp -- one frame of the real battle scene with 9, 100 and 1500 aircraft in flight,
// per frame and per aircraft.
#include <benchmark/benchmark.h>

#include "battle/EnemyActions.h"
#include "platform/core/Log.h"
#include "scenes/SeededBattle.h"

namespace cg_bench {

using namespace cg;

constexpr double kFrame = 1.0 / 60.0;

// The repeatable battle at level score 0, its director holding `aircraft` in flight.
struct BenchBattle : SeededBattle {
  explicit BenchBattle(int aircraft) : SeededBattle(1) {
    Log::SetMuted(true);
    // The limit is sqrt(L) + StartEnemyNumber, held as one more container than that at L = 0.
    GameMaster().GetComponent<EnemyActions>()->StartEnemyNumber = aircraft - 1;
    world.Step(kFrame);
    CloseBriefing();
    GameObject* inProgress = scene->Find("EnemyTargets/InProgress");
    for (int i = 0; i < aircraft + 120 && static_cast<int>(inProgress->childCount()) < aircraft;
         ++i)
      world.Step(kFrame);
    Seconds(30 * kFrame, kFrame);  // past the first list rebuilds
  }
  ~BenchBattle() { Log::SetMuted(false); }
};

void BM_BattleFrame(benchmark::State& state) {
  const int aircraft = static_cast<int>(state.range(0));
  BenchBattle battle(aircraft);
  GameObject* inProgress = battle.scene->Find("EnemyTargets/InProgress");
  for (auto _ : state)
    battle.world.Step(kFrame);
  const double inFlight = static_cast<double>(inProgress->childCount());
  state.counters["aircraft"] = inFlight;
  state.counters["per_aircraft"] = benchmark::Counter(
      inFlight, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BattleFrame)->Arg(9)->Arg(100)->Arg(1500)->Unit(benchmark::kMicrosecond);

}  // namespace cg_bench

BENCHMARK_MAIN();
