// bench_battle_frame.cpp -- the busiest frame of a battle, drawn at each graphics level: draw
// calls and frame time of the real "MainScene" at 1280x720.
//
// The battle: seed 5, started at level 210 (all five types, up to 22 aircraft in the air), 40 s
// with an aircraft shot down every 3 s (burning falls and wrecks), missiles fired at locked
// targets. The view is the one of eight directions around the post with the most draw calls.
// The frame is then drawn again and again unchanged, at each level as the settings apply it
// (its renderer options, render resolution and far clip). Each level's counters also give what
// every pass of that frame costs (`ms_<pass>`: wall milliseconds with the pipeline drained around
// the pass; `gpu_<pass>`: the timer queries' where the context has them). Runs on whatever GL the
// machine has; under Mesa's software renderer:
// `SDL_VIDEODRIVER=offscreen build-release/bench/bench_battle_frame`.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "battle/TrajectoryCreator.h"
#include "platform/app/sdl/SdlWindow.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/gl/GlRenderer.h"
#include "scenes/BattleStaging.h"
#include "scenes/SeededBattle.h"

namespace cg {
namespace {

struct BusyBattle {
  SdlWindow window;
  std::unique_ptr<GlRenderer> renderer;
  std::unique_ptr<SeededBattle> battle;
  int width = 0, height = 0;
  int busiestDrawCalls = 0;
  std::string error;

  // The level as the settings window applies it: renderer row, render resolution, far clip.
  bool ApplyLevel(int level) {
    return BattleStaging(*battle).ApplyGraphicLevel(level, width, height);
  }

  bool Open() {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
      setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowConfig config;
    config.width = 1280;
    config.height = 720;
    config.hidden = true;
    if (!window.Open(config, &error)) return false;
    renderer = std::make_unique<GlRenderer>();
    if (!renderer->Init(window.gles(), &error)) return false;
    window.SetVSync(0);
    window.DrawableSize(&width, &height);
    Log::SetPrintLevel(LogLevel::Error);

    battle = std::make_unique<SeededBattle>(5, 210);
    BattleStaging stage(*battle);
    for (int second = 0; second < 40; ++second) {
      if (TrajectoryCreator* t = stage.Nearest()) {
        stage.Follow(*t, 1.0);  // the sight locks
        stage.Press("MainScreenParts/FireButton");
        if (second % 3 == 2) BattleStaging::ShootDown(*t);
      } else {
        battle->Seconds(1.0);
      }
    }
    // The busiest direction, at the highest level.
    if (!ApplyLevel(3)) return false;
    float best = 0.0f;
    for (int k = 0; k < 8; ++k) {
      stage.LookYawPitch(45.0f * static_cast<float>(k), 12.0f);
      battle->world.Step(1.0 / 60.0);
      renderer->Render(battle->scene, width, height);
      if (renderer->stats().drawCalls > busiestDrawCalls) {
        busiestDrawCalls = renderer->stats().drawCalls;
        best = 45.0f * static_cast<float>(k);
      }
    }
    stage.LookYawPitch(best, 12.0f);
    battle->world.Step(1.0 / 60.0);
    return true;
  }
};

BusyBattle* Busy() {
  static BusyBattle* b = [] {
    auto* busy = new BusyBattle();  // lives to the end of the program, with its GL context
    if (!busy->Open() && busy->error.empty()) busy->error = "the battle did not start";
    return busy;
  }();
  return b;
}

void BM_BusiestBattleFrame(benchmark::State& state) {
  BusyBattle* b = Busy();
  if (!b->error.empty()) {
    state.SkipWithError(("no battle frame: " + b->error).c_str());
    return;
  }
  const int level = static_cast<int>(state.range(0));
  if (!b->ApplyLevel(level)) {
    state.SkipWithError("no SettingsControl in the battle");
    return;
  }
  b->renderer->Render(b->battle->scene, b->width, b->height);  // uploads outside the timing
  glFinish();
  for (auto _ : state) {
    b->renderer->Render(b->battle->scene, b->width, b->height);
    b->window.Swap();
    glFinish();
  }
  const RenderStats s = b->renderer->stats();
  // The passes, timed over a few more frames outside the measured loop.
  constexpr int kTimedFrames = 5;
  RenderStats passes;
  b->renderer->SetPassTiming(true);
  for (int i = 0; i < kTimedFrames; ++i) {
    b->renderer->Render(b->battle->scene, b->width, b->height);
    b->window.Swap();
    for (int p = 0; p < kRenderPassCount; ++p) {
      passes.passMs[p] += b->renderer->stats().passMs[p] / kTimedFrames;
      passes.passGpuMs[p] += b->renderer->stats().passGpuMs[p] / kTimedFrames;
    }
  }
  b->renderer->SetPassTiming(false);
  for (int p = 0; p < kRenderPassCount; ++p) {
    const std::string name = RenderPassName(static_cast<RenderPass>(p));
    state.counters["ms_" + name] = passes.passMs[p];
    state.counters["draws_" + name] = s.passDrawCalls[p];
    if (passes.passGpuMs[p] >= 0.0f) state.counters["gpu_" + name] = passes.passGpuMs[p];
  }
  state.counters["drawCalls"] = s.drawCalls;
  state.counters["shadowCasters"] = s.shadowCasters;
  state.counters["terrainTiles"] = s.terrainTiles;
  state.counters["particles"] = s.particles;
  state.counters["meshes"] = s.meshesDrawn;
  state.counters["uiQuads"] = s.uiQuads;
  state.SetLabel(QualitySettings::names()[static_cast<std::size_t>(level)] + ", " +
                 std::to_string(s.renderWidth) + "x" + std::to_string(s.renderHeight) + ", " +
                 reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}
BENCHMARK(BM_BusiestBattleFrame)
    ->ArgName("level")
    ->DenseRange(0, 3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace cg

BENCHMARK_MAIN();
