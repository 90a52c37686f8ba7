// bench_store.cpp -- what the store costs a kill: the refresh of the carried missile's page and
// the three battery pages that follows every kill's money, in the real battle scene.
#include <benchmark/benchmark.h>

#include "platform/core/Log.h"
#include "progress/SolveScoreAndSaving.h"
#include "progress/StoreControl.h"
#include "scenes/SeededBattle.h"

namespace cg_bench {

using namespace cg;

void BM_StoreRefreshAfterKill(benchmark::State& state) {
  Log::SetMuted(true);
  SeededBattle battle(1);
  battle.world.Step(1.0 / 60.0);
  StoreControl* store = battle.GameMaster().GetComponent<SolveScoreAndSaving>()->storeControl.get();
  for (auto _ : state)
    store->UpdateCurrenLauncherPage();
  Log::SetMuted(false);
}
BENCHMARK(BM_StoreRefreshAfterKill)->Unit(benchmark::kMicrosecond);

}  // namespace cg_bench

BENCHMARK_MAIN();
