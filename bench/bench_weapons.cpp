// bench_weapons.cpp -- a frame of the player's weapons at scale: 200 missiles in flight and the
// sight against 1 500 listed targets, reported per missile (seeker) and per sight pass.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "battle/CurrentAirCruftsState.h"
#include "battle/TrajectoryCreator.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/render/LineRenderer.h"
#include "weapons/StingerControl.h"
#include "weapons/TargetIndicator.h"

namespace {

using namespace cg;

// Stages one scene of listed aircraft, a sight and launched missiles, then times a whole world
// step, one missile's target search and one sight update. All three benchmarks share the scene
// that Scale returns, so the state one leaves behind is what the next starts from. The constructor
// fills the target list before it wakes the sight and the missiles, and ages the launches only
// after a step has run with them launched.
constexpr int kTargets = 1500;
constexpr int kMissiles = 200;
constexpr double kDt = 1.0 / 60.0;

// Targets fill a wide arc ahead and above; missiles fly level through the middle of it, far
// enough apart that none bursts during the measurement.
struct WeaponsAtScale {
  World world;
  Scene* scene = nullptr;
  std::vector<StingerControl*> missiles;
  TargetIndicator* sight = nullptr;

  WeaponsAtScale() {
    Log::SetMuted(true);
    scene = &world.CreateActiveScene("Bench");
    GameObject& enemies = scene->CreateObject("EnemyTargets");
    GameObject& inProgress = enemies.AddChild("InProgress");
    auto& list = inProgress.AddComponent<CurrentAirCruftsState>();
    world.Step(kDt);
    for (int i = 0; i < kTargets; ++i) {
      GameObject& aircraft = inProgress.AddChild("MI-8_" + std::to_string(i));
      // Spreads the bearings from -1.5 to just under 1.5 radians about +z: i = 750 gives 0, dead
      // ahead at z = 6000. Heights repeat every 40 targets, from 3000 to 3780.
      float a = static_cast<float>(i) / kTargets * 3.0f - 1.5f;
      aircraft.transform().SetPosition(
          {std::sin(a) * 6000.0f, 3000.0f + (i % 40) * 20.0f, std::cos(a) * 6000.0f});
      auto& path = aircraft.AddComponent<TrajectoryCreator>();
      path.curVelocity = Vector3(0, 0, -60);
      // The three arrays are written by index and must agree slot by slot; targetsNum is raised
      // only once all of them are filled.
      list.targetArray[i] = &aircraft;
      list.trajectoryCreator[i] = &path;
      list.initialAngleThresholds[i] = 15.0f;
    }
    list.targetsNum = kTargets;

    GameObject& camera = scene->CreateObject("Main Camera");
    camera.transform().SetPosition({0, 3000, 0});
    sight = &camera.AddComponent<TargetIndicator>();
    sight->ringRenderer = &scene->CreateObject("Ring").AddComponent<LineRenderer>();
    sight->ringRenderer_sec = &scene->CreateObject("RingSec").AddComponent<LineRenderer>();
    sight->loadingCircle = &scene->CreateObject("Arc").AddComponent<LineRenderer>();
    sight->enemyParentObject = &inProgress;
    // The farthest target is about 6050 from the camera, so this range leaves none out by
    // distance.
    sight->maxTargetingDistance = 10000.0f;
    sight->radius = 0.05f;
    sight->Awake();

    GameObject& holder = scene->CreateObject("Missiles");
    for (int i = 0; i < kMissiles; ++i) {
      GameObject& m = holder.AddChild("Stinger_" + std::to_string(i));
      // Puts the row 10 apart, from x = -1000 to x = 990.
      m.transform().SetPosition({(i - kMissiles / 2) * 10.0f, 3000.0f, 0.0f});
      auto& control = m.AddComponent<StingerControl>();
      control.enemyTargetsParent = &inProgress;
      control.timeToExplode = 1e9f;
      control.maximumSpeed = 1.0f;  // crawl, so the scene stays the same for every iteration
      control.Awake();
      control.LaunchRocket = true;
      missiles.push_back(&control);
    }
    world.Step(kDt);
    // Past the sight's window: every frame is a seeker frame.
    for (StingerControl* m : missiles) {
      // Shifts the launch back relative to the value the step above left, so it has to follow that
      // step.
      m->launchTime -= 5.0f;
      m->targetDirection = Vector3::forward();
    }
    world.Step(kDt);
  }
};

WeaponsAtScale& Scale() {
  // Built on the first call and then kept: the library may run a benchmark function several times
  // while it settles the iteration count, and the set-up must not be repeated.
  static WeaponsAtScale s;
  return s;
}

void BM_FrameWith200MissilesAnd1500Targets(benchmark::State& state) {
  WeaponsAtScale& s = Scale();
  for (auto _ : state)
    s.world.Step(kDt);
  // The time divided among the missiles is that of the whole step, targets and sight included.
  state.SetItemsProcessed(state.iterations() * kMissiles);
  state.SetLabel("items = missiles");
}
BENCHMARK(BM_FrameWith200MissilesAnd1500Targets)->Unit(benchmark::kMillisecond);

void BM_SeekerScanPerMissile(benchmark::State& state) {
  WeaponsAtScale& s = Scale();
  std::size_t i = 0;
  for (auto _ : state) {
    StingerControl* m = s.missiles[i++ % s.missiles.size()];
    // Direction and angle are set again before each search, so that every one starts from the same
    // cone whatever an earlier search or step left in the missile.
    m->targetDirection = Vector3::forward();
    m->detectorFieldOfViewAngle = 12.0f;
    TrajectoryCreator* path = nullptr;
    benchmark::DoNotOptimize(m->FindBestTargetInFieldOfView(&path));
  }
  state.SetItemsProcessed(state.iterations() * kTargets);
  state.SetLabel("items = targets scanned");
}
BENCHMARK(BM_SeekerScanPerMissile)->Unit(benchmark::kMicrosecond);

void BM_SightScan(benchmark::State& state) {
  WeaponsAtScale& s = Scale();
  for (auto _ : state)
    s.sight->Update();
  state.SetItemsProcessed(state.iterations() * kTargets);
}
BENCHMARK(BM_SightScan)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
