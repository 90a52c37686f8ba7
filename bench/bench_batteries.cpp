// bench_batteries.cpp -- one frame of the real battle scene with both batteries doubled and
// working, the radar highlighting and 1500 aircraft in flight, each with a target frame: per
// frame and per target frame.
#include <benchmark/benchmark.h>

#include <cmath>

#include "battle/BattleStats.h"
#include "battle/EnemyActions.h"
#include "battle/GameActions.h"
#include "platform/core/Log.h"
#include "scenes/SeededBattle.h"

namespace cg_bench {

using namespace cg;

constexpr double kFrame = 1.0 / 60.0;

struct BatteriesBattle : SeededBattle {
  explicit BatteriesBattle(int aircraft) : SeededBattle(1, 200) {
    Log::SetMuted(true);
    SaveOwnsEverySystem();
    // The wave limit is sqrt(level score) + StartEnemyNumber.
    GameMaster().GetComponent<EnemyActions>()->StartEnemyNumber =
        aircraft - static_cast<int>(std::sqrt(200.0));
    actions = GameMaster().GetComponent<GameActions>();
    // Short reloads and a radar that stays on, so every system works in every measured frame.
    actions->antiHeliReloadingTime = actions->antiPlaneReloadingTime = 0.05f;
    actions->radarUpTime = 1.0e6f;
    actions->antiHeliAimingTime = 1.0f;
    actions->antiPlaneAimingTime = 0.0f;
    world.Step(kFrame);
    actions->updateParams = true;
    GameObject* inProgress = scene->Find("EnemyTargets/InProgress");
    for (int i = 0; i < aircraft + 600 && static_cast<int>(inProgress->childCount()) < aircraft;
         ++i)
      Frame();
    // Until the first helicopters are inside the HAWK's 4 km: they enter 5 km out at 40 u/s.
    for (int i = 0; i < static_cast<int>(35.0 / kFrame); ++i)
      Frame();
  }
  ~BatteriesBattle() { Log::SetMuted(false); }
  void Frame() {
    actions->StartRadar();
    actions->StartAntiHeliTurret();
    actions->StartAntiPlaneTurret();
    world.Step(kFrame);
  }
  GameActions* actions = nullptr;
};

void BM_BatteriesFrame(benchmark::State& state) {
  const int aircraft = static_cast<int>(state.range(0));
  BatteriesBattle battle(aircraft);
  GameObject* inProgress = battle.scene->Find("EnemyTargets/InProgress");
  GameObject* frames = battle.scene->Find("ScreenArea/MainScreenParts/TargetFrames/InProgress");
  const BattleStats& stats = BattleStats::Instance();
  const int hawk0 = stats.Get("batteries.HAWK.launched");
  const int s3000 = stats.Get("batteries.S300.launched");
  for (auto _ : state)
    battle.Frame();
  // Launches during the measured frames, to show the batteries were at work.
  state.counters["hawk_launches"] = stats.Get("batteries.HAWK.launched") - hawk0;
  state.counters["s300_launches"] = stats.Get("batteries.S300.launched") - s3000;
  const double frameObjects = static_cast<double>(frames->childCount());
  state.counters["aircraft"] = static_cast<double>(inProgress->childCount());
  state.counters["frames"] = frameObjects;
  state.counters["per_frame_object"] = benchmark::Counter(
      frameObjects, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BatteriesFrame)->Arg(100)->Arg(1500)->Unit(benchmark::kMicrosecond);

}  // namespace cg_bench

BENCHMARK_MAIN();
