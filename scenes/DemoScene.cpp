// DemoScene.cpp -- "Demo": a tiny scene for smoke tests of the engine and the runners.
#include "platform/core/Behaviour.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/scene/SceneRegistry.h"
#include "scenes/Scenes.h"

namespace cg {

// Turns its object about world up at a steady rate, so a run shows motion.
class DemoSpinner : public Behaviour {
  CG_COMPONENT(DemoSpinner)
 public:
  float degreesPerSecond = 45.0f;
  void Update() override {
    transform().Rotate(Vector3::up(), degreesPerSecond * Time::deltaTime(), Space::World);
  }
};
CG_REFLECT(DemoSpinner, CG_FIELD(degreesPerSecond))

void RegisterDemoScene() {
  SceneRegistry::Register("Demo", [] {
    SceneRecipe recipe;
    recipe.steps.push_back([](Scene& scene) {
      GameObject& root = scene.CreateObject("DemoRoot");
      for (int i = 0; i < 8; ++i) {
        GameObject& child = root.AddChild("Spinner" + std::to_string(i));
        child.transform().localPosition = {static_cast<float>(i) * 2.0f - 7.0f, 0.0f, 10.0f};
        child.AddComponent<DemoSpinner>().degreesPerSecond = 15.0f * static_cast<float>(i + 1);
      }
    });
    return recipe;
  });
}

}  // namespace cg
