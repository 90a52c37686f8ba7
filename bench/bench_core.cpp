// bench_core.cpp -- cost of one frame step of a large scene, and of copying a template.
#include <benchmark/benchmark.h>

#include "platform/core/Behaviour.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"

namespace cg {
namespace {

// Roughly what a game behaviour does per frame: read time, move its object a little.
class Drifter : public Behaviour {
  CG_COMPONENT(Drifter)
 public:
  Ref<GameObject> target;
  float speed = 1.0f;
  void Update() override {
    Vector3 p = transform().position();
    transform().SetPosition(p + Vector3::forward() * (speed * Time::deltaTime()));
  }
};
CG_REFLECT(Drifter, CG_FIELD(target), CG_FIELD(speed))

// 10 000 objects in trees of 5 (a root with 4 children), 2 000 of them with a behaviour.
void BM_FrameStep(benchmark::State& state) {
  World world;
  Scene& scene = world.CreateActiveScene("Bench");
  const int objects = static_cast<int>(state.range(0));
  const int behaviours = static_cast<int>(state.range(1));
  int made = 0, withBehaviour = 0;
  while (made < objects) {
    GameObject& root = scene.CreateObject("root");
    ++made;
    for (int c = 0; c < 4 && made < objects; ++c, ++made) {
      GameObject& child = root.AddChild("child");
      if (withBehaviour < behaviours && c == 0) {
        child.AddComponent<Drifter>();
        ++withBehaviour;
      }
    }
  }
  world.Step(0.016);
  for (auto _ : state)
    world.Step(0.016);
  state.counters["objects"] = static_cast<double>(scene.objectCount());
  state.counters["behaviours"] = static_cast<double>(scene.behaviourCount());
}
BENCHMARK(BM_FrameStep)->Args({10000, 2000})->Unit(benchmark::kMicrosecond);

// A 50-object template (a container, 1 body, 48 checkpoints) whose behaviour refers to its parts.
void BM_CopyTemplate(benchmark::State& state) {
  World world;
  Scene& scene = world.CreateActiveScene("Bench");
  GameObject& outside = scene.CreateObject("Outside");
  GameObject& tmpl = scene.CreateObject("Template");
  tmpl.SetActive(false);
  GameObject& body = tmpl.AddChild("Body");
  auto& d = body.AddComponent<Drifter>();
  d.target = &outside;
  for (int i = 0; i < 48; ++i)
    tmpl.AddChild("cp").AddComponent<Drifter>().target = &body;
  for (auto _ : state) {
    GameObject& copy = scene.Instantiate(tmpl);
    benchmark::DoNotOptimize(&copy);
    scene.DestroyImmediate(&copy);
  }
  state.counters["objects"] = 50;
}
BENCHMARK(BM_CopyTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace cg

BENCHMARK_MAIN();
