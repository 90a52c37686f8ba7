// bench_render.cpp -- frames per second and draw calls of a busy battle-sized scene: 200 meshes,
// 2 000 particles and 50 widgets at 1280x720, at the lowest and the highest graphics level.
// Runs on whatever GL the machine has (software rendering under Xvfb or SDL's offscreen driver).
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/app/sdl/SdlWindow.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Sky.h"
#include "platform/render/Terrain.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace cg {
namespace {

// Places and colours follow from the loop index alone, so each run lays out the same meshes,
// effects and widgets.
void BuildScene(Scene& scene) {
  GameObject& camGo = scene.CreateObject("Main Camera");
  Camera& cam = camGo.AddComponent<Camera>();
  cam.farClipPlane = 5000.0f;
  camGo.transform().SetPosition({0, 30, -60});
  camGo.transform().LookAt({0, 10, 80});
  scene.CreateObject("Sun").AddComponent<Light>().transform().SetRotation(
      Quaternion::Euler(50, 30, 0));
  scene.CreateObject("Sky").AddComponent<Sky>();

  GameObject& ground = scene.CreateObject("Terrain");
  ground.transform().SetPosition({-500, 0, -500});
  Terrain& terrain = ground.AddComponent<Terrain>();
  terrain.size = {1000, 40, 1000};
  // Heights are stored row by row along z: the sample at x = 5, z = 2 is entry 2 * 129 + 5 = 263.
  const int n = 129;
  std::vector<float> h(static_cast<std::size_t>(n) * n);
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x)
      h[static_cast<std::size_t>(z) * n + x] = 8.0f * std::sin(x * 0.13f) * std::cos(z * 0.11f);
  terrain.SetHeights(n, n, h);

  // The 200 models share these six meshes through shared pointers, so the scene holds many objects
  // but few distinct shapes.
  std::vector<std::shared_ptr<Mesh>> shapes = {MeshFactory::Fuselage(12, 1),
                                               MeshFactory::Box({3, 2, 5}),
                                               MeshFactory::Sphere(1.5f),
                                               MeshFactory::Cylinder(1, 4),
                                               MeshFactory::Wing(10, 3, 1, 0.2f, 1.5f),
                                               MeshFactory::Cone(1, 3)};
  for (int i = 0; i < 200; ++i) {
    GameObject& go = scene.CreateObject("Model" + std::to_string(i));
    // A grid of 20 columns 12 apart and 10 rows 25 apart, with x running from -114 to 114. Model
    // 45 is in column 5, row 2, at x = -54, y = 22, z = 60.
    go.transform().SetPosition({static_cast<float>((i % 20) * 12 - 114), 10.0f + (i % 7) * 4.0f,
                                static_cast<float>((i / 20) * 25 + 10)});
    go.transform().SetRotation(Quaternion::Euler(0, i * 17.0f, 0));
    auto& r = go.AddComponent<MeshRenderer>();
    r.mesh = shapes[static_cast<std::size_t>(i) % shapes.size()];
    // Red repeats every 5 models, blue every 3 and the shape every 6, which gives 30 different
    // pairs of shape and colour.
    r.color = Color(0.3f + (i % 5) * 0.15f, 0.5f, 0.7f - (i % 3) * 0.2f, 1);
  }

  ParticleKind kinds[] = {ParticleKind::Smoke, ParticleKind::Fire, ParticleKind::Flame,
                          ParticleKind::Trail};
  // Ten systems of 200 make the 2 000 particles. Smoke and Fire get three systems each, Flame and
  // Trail two.
  for (int i = 0; i < 10; ++i) {
    GameObject& fx = scene.CreateObject("Fx" + std::to_string(i));
    fx.transform().SetPosition({static_cast<float>(i * 20 - 90), 15, 60});
    fx.transform().SetRotation(Quaternion::Euler(-90, 0, 0));
    auto& ps = fx.AddComponent<ParticleSystem>();
    // The kind's defaults go in first so that the settings below have the last word.
    ps.ApplyKindDefaults(kinds[i % 4]);
    // With both emission rates at zero and a long lifetime, the single burst below is the whole
    // load, and the particle count does not drift with the number of frames timed.
    ps.emissionRate = 0.0f;
    ps.emissionRateOverDistance = 0.0f;
    ps.startLifetime = 1000.0f;
    ps.randomness = 0.5f;
    // This must be no smaller than the burst passed to Emit, or the scene would fall short of its
    // 2 000.
    ps.maxParticles = 200;
    ps.Stop(true);
    ps.Play();
    ps.Emit(200);
  }

  GameObject& canvasGo = scene.CreateObject("Canvas");
  canvasGo.AddComponent<Canvas>();
  for (int i = 0; i < 50; ++i) {
    GameObject& w = canvasGo.AddChild("Widget" + std::to_string(i));
    auto& rt = w.AddComponent<RectTransform>();
    // With anchors and pivot all at one corner, anchoredPosition is a plain offset from that
    // corner of the canvas. Ten columns 125 apart and 115 wide end at 9 * 125 + 10 + 115 = 1250,
    // inside the 1280 window.
    rt.anchorMin = rt.anchorMax = rt.pivot = Vector2(0, 0);
    rt.anchoredPosition =
        Vector2(static_cast<float>((i % 10) * 125 + 10), static_cast<float>((i / 10) * 60 + 10));
    rt.sizeDelta = Vector2(115, 50);
    // Half the widgets are translucent images and half are texts, so both blended quads and glyphs
    // are drawn.
    if (i % 2 == 0) {
      w.AddComponent<Image>().color = Color(0.1f, 0.2f, 0.4f, 0.8f);
    } else {
      Text& t = w.AddComponent<Text>();
      t.text = "Score " + std::to_string(i * 1234);
      t.fontSize = 20;
      t.color = Color::white();
    }
  }
}

void BM_RenderFrame(benchmark::State& state) {
  // This has to come before the window opens, as SDL picks its video driver when video starts. The
  // final 0 keeps a driver the caller has already set.
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
  SdlWindow window;
  WindowConfig config;
  config.width = 1280;
  config.height = 720;
  config.hidden = true;
  std::string error;
  if (!window.Open(config, &error)) {
    state.SkipWithError(("no GL context: " + error).c_str());
    return;
  }
  GlRenderer renderer;
  if (!renderer.Init(window.gles(), &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  // Quality and screen state are global and outlive this call. The copies are put back at the end
  // so that the next case starts from the same state; the early returns above come before anything
  // is changed.
  QualityState savedQuality = QualitySettings::State();
  ScreenState savedScreen = Screen::State();
  QualitySettings::SetQualityLevel(static_cast<int>(state.range(0)));
  int dw = 0, dh = 0;
  window.DrawableSize(&dw, &dh);
  // With the second argument set, the screen takes the level's render resolution, as the
  // game's settings do (0.4, 0.6, 0.85 and 1 of the window).
  const float levelScale[4] = {0.4f, 0.6f, 0.85f, 1.0f};
  // The mask keeps the index inside the four entries. For level 0 with the flag set, a 1280x720
  // drawable gives a 512x288 screen.
  float scale = state.range(1) ? levelScale[state.range(0) & 3] : 1.0f;
  Screen::State().width = static_cast<int>(static_cast<float>(dw) * scale);
  Screen::State().height = static_cast<int>(static_cast<float>(dh) * scale);
  // With vertical sync on, Swap could wait for the display and the result would show its refresh
  // rate.
  window.SetVSync(0);

  World world;
  Scene& scene = world.CreateActiveScene("Bench");
  BuildScene(scene);
  world.Step(1.0 / 60.0);
  renderer.Render(&scene, dw, dh);  // uploads outside the timing
  // GL may still be working on the first frame's uploads when Render returns; waiting here keeps
  // them out of the first timed frame.
  glFinish();
  double drawCalls = 0, particles = 0;
  for (auto _ : state) {
    world.Step(1.0 / 60.0);
    renderer.Render(&scene, dw, dh);
    window.Swap();
    // GL calls may only queue work, so without this wait the loop would time the submission and
    // not the drawing.
    glFinish();
    drawCalls += renderer.stats().drawCalls;
    particles += renderer.stats().particles;
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
  // Draw calls and particles are averaged over the timed frames, while the mesh and quad counts
  // below are those of the last frame.
  state.counters["drawCalls"] = drawCalls / frames;
  state.counters["particles"] = particles / frames;
  state.counters["meshes"] = renderer.stats().meshesDrawn;
  state.counters["uiQuads"] = renderer.stats().uiQuads;
  // Times from software and hardware GL are not comparable, so the label records the renderer and
  // the size it really drew at.
  state.SetLabel(std::string(reinterpret_cast<const char*>(glGetString(GL_RENDERER))) + ", " +
                 std::to_string(renderer.stats().renderWidth) + "x" +
                 std::to_string(renderer.stats().renderHeight));
  QualitySettings::State() = savedQuality;
  Screen::State() = savedScreen;
}
// Level 3 has no case with its own resolution: its scale is 1, so that would repeat the {3, 0}
// case.
BENCHMARK(BM_RenderFrame)
    ->ArgNames({"level", "levelResolution"})
    ->Args({0, 0})
    ->Args({3, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({2, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace cg

BENCHMARK_MAIN();
