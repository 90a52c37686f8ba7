// bench_ui.cpp -- the per-frame cost of the interface: building the draw list and hit-testing
// a pointer, for a busy battle HUD (nested panels, buttons and many labels).
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDrawList.h"

namespace cg {
namespace {

// Times two operations on a made-up HUD: turning the scene into a list of quads, and finding what
// lies under a pointer. Box sets both anchors and the pivot to (0, 0), so BuildHud can place each
// nested child by plain offsets from its parent's origin. Each benchmark builds its own world
// before its timed loop, which keeps the set-up out of the result.
GameObject& Box(GameObject& parent, const std::string& name, float x, float y, float w, float h) {
  GameObject& go = parent.AddChild(name);
  auto& rt = go.AddComponent<RectTransform>();
  rt.anchorMin = rt.anchorMax = rt.pivot = Vector2(0, 0);
  rt.anchoredPosition = Vector2(x, y);
  rt.sizeDelta = Vector2(w, h);
  return go;
}

// 10 panels x (4 buttons with labels + 6 labels + a nested 3-deep bar): about 160 objects and
// 100 labels of 10-30 characters, a quarter of them with colour tags.
void BuildHud(Scene& scene, int labels) {
  GameObject& root = scene.CreateObject("Canvas");
  root.AddComponent<Canvas>();
  int made = 0;
  for (int p = 0; p < 10; ++p) {
    GameObject& panel = Box(root, "Panel" + std::to_string(p), 20.0f + 120 * p, 20, 110, 680);
    panel.AddComponent<Image>().color = Color(0, 0, 0, 0.4f);
    for (int b = 0; b < 4; ++b) {
      GameObject& button = Box(panel, "Button" + std::to_string(b), 5, 5 + 45.0f * b, 100, 40);
      button.AddComponent<Image>();
      button.AddComponent<Button>();
      GameObject& label = Box(button, "Text", 0, 0, 100, 40);
      Text& t = label.AddComponent<Text>();
      t.text = "Upgrade " + std::to_string(b);
      t.alignment = TextAnchor::MiddleCenter;
      ++made;
    }
    // The count made includes the button labels, and only these plain labels stop at the limit.
    // With labels = 40, panels 0 to 3 get all ten texts and panels 4 to 9 only their four button
    // texts, 64 in total; with 100 every panel is full.
    for (int l = 0; l < 6 && made < labels; ++l, ++made) {
      GameObject& label = Box(panel, "Label" + std::to_string(l), 5, 200 + 60.0f * l, 100, 55);
      Text& t = label.AddComponent<Text>();
      t.fontSize = 16;
      t.text = l % 4 == 0 ? "Score <color=#FF3030>-12</color> of 300"
                          : "Targets left: " + std::to_string(100 * l + p);
    }
    GameObject& bar = Box(panel, "Bar", 5, 600, 100, 20);
    GameObject& mask = Box(bar, "Mask", 0, 0, 100, 20);
    // Starts 30 units before its parent's origin, so 30 of its 100 units hang outside the bar.
    Box(mask, "Fill", -30, 0, 100, 20).AddComponent<Image>();
  }
}

void BM_BuildUiDrawList(benchmark::State& state) {
  World world;
  Scene& scene = world.CreateActiveScene("Hud");
  BuildHud(scene, static_cast<int>(state.range(0)));
  std::size_t quads = 0;
  for (auto _ : state) {
    std::vector<UiQuad> list = BuildUiDrawList(scene);
    quads = list.size();
    benchmark::DoNotOptimize(list.data());
  }
  state.counters["quads"] = static_cast<double>(quads);
}
BENCHMARK(BM_BuildUiDrawList)->Arg(40)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_Raycast(benchmark::State& state) {
  World world;
  Scene& scene = world.CreateActiveScene("Hud");
  BuildHud(scene, 100);
  float x = 0;
  for (auto _ : state) {
    // Sweeps the pointer across the panels and the gaps between them, so the mean covers hits and
    // misses. The last cast before the return to 0 is at about 1284.8.
    x = x > 1280 ? 0 : x + 7.3f;
    benchmark::DoNotOptimize(EventSystem::Raycast(scene, Vector2(x, 100)));
  }
}
BENCHMARK(BM_Raycast)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace cg

BENCHMARK_MAIN();
