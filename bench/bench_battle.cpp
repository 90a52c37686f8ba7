// bench_battle.cpp -- one frame of the real battle scene with 9, 100 and 1500 aircraft in flight,
// per frame and per aircraft.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "battle/BriefingController.h"
#include "battle/CurrentAirCruftsState.h"
#include "battle/EnemyActions.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/io/DataFolder.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "scenes/Scenes.h"

#if __has_include("progress/SolveScoreAndSaving.h")
#define CG_REAL_SCORE_KEEPER 1
#endif
#if __has_include("weapons/TargetIndicator.h")
#include "weapons/TargetIndicator.h"
#define CG_REAL_SIGHT 1
#endif

namespace cg_bench {

using namespace cg;

#ifndef CG_REAL_SCORE_KEEPER
// The level score alone, until the real score keeper is built.
class SolveScoreAndSaving : public Behaviour {
  CG_COMPONENT(SolveScoreAndSaving)
 public:
  int LockLevelScore = 0;
  void AddAirCraftDestroy(std::string, int) {}
  void AddLockLevelScore(int score) { LockLevelScore = std::max(0, LockLevelScore + score); }
  void AddMoney(float) {}
  void ScoreCellsUnlocker(std::string, bool, int) {}
};
CG_REFLECT(SolveScoreAndSaving, CG_FIELD(LockLevelScore), CG_OP(AddAirCraftDestroy),
           CG_OP(AddLockLevelScore), CG_OP(AddMoney), CG_OP(ScoreCellsUnlocker))
#endif

constexpr double kFrame = 1.0 / 60.0;

// A battle at level score 0 whose director holds `aircraft` in flight.
struct BenchBattle {
  World world;
  SceneManager scenes{world};
  Scene* scene = nullptr;

  explicit BenchBattle(int aircraft) {
    Log::SetMuted(true);
    const auto data =
        std::filesystem::temp_directory_path() / ("cg-bench-battle-" + std::to_string(::getpid()));
    std::filesystem::create_directories(data);
    SetDataFolder(data.string());
    RegisterMainScene();
    Random::Seed(1);
    scenes.LoadSceneNow("MainScene");
    scene = world.activeScene();
    GameObject* master = scene->Find("GameMaster");
    if (!master->GetComponent("SolveScoreAndSaving")) master->AddComponent<SolveScoreAndSaving>();
#ifdef CG_REAL_SIGHT
    GameObject* eye = scene->Find("Player/Main Camera");
    if (!eye->GetComponent("TargetIndicator")) eye->AddComponent<TargetIndicator>();
#endif
    // The limit is sqrt(L) + StartEnemyNumber, held as one more container than that at L = 0.
    master->GetComponent<EnemyActions>()->StartEnemyNumber = aircraft - 1;
    world.Step(kFrame);
    scene->Find("ScreenArea/Briefing")
        ->GetComponent<BriefingController>()
        ->closeButton->OnPointerClick();
    GameObject* inProgress = scene->Find("EnemyTargets/InProgress");
    for (int i = 0; i < aircraft + 120 && static_cast<int>(inProgress->childCount()) < aircraft;
         ++i)
      world.Step(kFrame);
    for (int i = 0; i < 30; ++i)
      world.Step(kFrame);  // past the first list rebuilds
  }
  ~BenchBattle() {
    Log::SetMuted(false);
  }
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
