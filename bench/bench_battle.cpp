// bench_battle.cpp -- one frame of the real battle scene with 9, 100 and 1500 aircraft in flight,
// per frame and per aircraft; and the renderer's gathering of that scene's render components.
#include <benchmark/benchmark.h>

#include "battle/EnemyActions.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderList.h"
#include "platform/render/Sky.h"
#include "platform/render/Terrain.h"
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

// What the renderer gathers before drawing a frame of that battle: its render components in
// hierarchy order. Second argument 1: the tree changed shape before every gather (something made
// or destroyed, as in a busy frame), so each one walks it; 0: nothing changed, the order is kept.
void BM_GatherRenderList(benchmark::State& state) {
  BenchBattle battle(static_cast<int>(state.range(0)));
  const bool changed = state.range(1) != 0;
  RenderList list;
  list.Gather(*battle.scene);
  for (auto _ : state) {
    if (changed) {
      state.PauseTiming();
      battle.scene->DestroyImmediate(&battle.scene->CreateObject("Churn"));
      state.ResumeTiming();
    }
    list.Gather(*battle.scene);
    benchmark::DoNotOptimize(list.meshRenderers.data());
  }
  state.counters["meshes"] = static_cast<double>(list.meshRenderers.size());
}
BENCHMARK(BM_GatherRenderList)
    ->Args({9, 0})
    ->Args({9, 1})
    ->Args({100, 0})
    ->Args({100, 1})
    ->Unit(benchmark::kMicrosecond);

// The same lists by one scene look-up per kind, as the renderer gathered them before: each
// look-up over 32 results walks the whole tree.
void BM_GatherByLookups(benchmark::State& state) {
  BenchBattle battle(static_cast<int>(state.range(0)));
  Scene& scene = *battle.scene;
  std::vector<MeshRenderer*> meshes;
  for (auto _ : state) {
    meshes.clear();
    for (MeshRenderer* r : scene.FindObjectsOfType<MeshRenderer>())
      if (r->enabled && r->mesh) meshes.push_back(r);
    benchmark::DoNotOptimize(scene.FindObjectsOfType<Camera>().size());
    benchmark::DoNotOptimize(scene.FindObjectsOfType<Terrain>().size());
    benchmark::DoNotOptimize(scene.FindObjectsOfType<LineRenderer>().size());
    benchmark::DoNotOptimize(scene.FindObjectsOfType<ParticleSystem>().size());
    benchmark::DoNotOptimize(scene.FindObjectsOfType<Light>().size());
    benchmark::DoNotOptimize(scene.FindObjectsOfType<Sky>().size());
    benchmark::DoNotOptimize(meshes.data());
  }
  state.counters["meshes"] = static_cast<double>(meshes.size());
}
BENCHMARK(BM_GatherByLookups)->Arg(9)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace cg_bench

BENCHMARK_MAIN();
