// bench_battle_frame.cpp -- the busiest frame of a battle, drawn at each graphics level: draw
// calls and frame time of the real "MainScene" at 1280x720.
//
// The battle: seed 5, started at level 210 (all five types, up to 22 aircraft in the air), 40 s
// with an aircraft shot down every 3 s (burning falls and wrecks), missiles fired at locked
// targets. The view is the one of eight directions around the post with the most draw calls.
// The frame is then drawn again and again unchanged, at each level with that level's render
// resolution (0.4, 0.6, 0.85 and 1 of the window). Runs on whatever GL the machine has; under
// Mesa's software renderer: `SDL_VIDEODRIVER=offscreen build-release/bench/bench_battle_frame`.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "battle/TrajectoryCreator.h"
#include "platform/app/sdl/SdlWindow.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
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
    QualitySettings::SetQualityLevel(3);
    Screen::State().width = width;
    Screen::State().height = height;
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
  const float levelScale[4] = {0.4f, 0.6f, 0.85f, 1.0f};
  QualitySettings::SetQualityLevel(level);
  Screen::State().width = static_cast<int>(static_cast<float>(b->width) * levelScale[level & 3]);
  Screen::State().height = static_cast<int>(static_cast<float>(b->height) * levelScale[level & 3]);
  b->renderer->Render(b->battle->scene, b->width, b->height);  // uploads outside the timing
  glFinish();
  for (auto _ : state) {
    b->renderer->Render(b->battle->scene, b->width, b->height);
    b->window.Swap();
    glFinish();
  }
  const RenderStats& s = b->renderer->stats();
  state.counters["drawCalls"] = s.drawCalls;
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
