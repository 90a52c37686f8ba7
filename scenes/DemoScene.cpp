// DemoScene.cpp -- "Demo": a small lit scene with a label, for smoke runs of the engine.
#include "names/SceneNames.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/Scenes.h"

namespace cg {

// Turns its object about world up at a steady rate, so a run shows motion.
class DemoSpinner : public Behaviour {
  CG_COMPONENT(DemoSpinner)
 public:
  float degreesPerSecond = 45.0f;
  void Update() override {
    // Scaling by the frame's time keeps the speed the same at any frame rate: at 45 degrees per
    // second a 0.02 s frame turns the object 0.9 degrees. World space keeps the axis vertical
    // however the object is tilted.
    transform().Rotate(Vector3::up(), degreesPerSecond * Time::deltaTime(), Space::World);
  }
};
CG_REFLECT(DemoSpinner, CG_FIELD(degreesPerSecond))

void RegisterDemoScene() {
  // The type is registered here, outside the recipe, so this is done before the steps below can
  // create a spinner.
  TypeRegistry::Add(DemoSpinner::StaticType());
  SceneRegistry::Register("Demo", [] {
    SceneRecipe recipe;
    // The first step sets up what the scene is seen with and on: camera, light and ground. The
    // camera stands at z -6, and the second step puts the spinners at z 10.
    recipe.steps.push_back([](Scene& scene) {
      GameObject& camera = scene.CreateObject(names::kMainCamera);
      camera.AddComponent<Camera>().isMainCamera = true;
      camera.transform().localPosition = {0, 3, -6};
      camera.transform().localRotation = Quaternion::Euler(15, 0, 0);
      GameObject& sun = scene.CreateObject("Sun");
      sun.AddComponent<Light>();
      sun.transform().localRotation = Quaternion::Euler(50, -30, 0);
      GameObject& ground = scene.CreateObject("Ground");
      ground.AddComponent<MeshRenderer>().mesh = MeshFactory::Plate(40, 40);
      ground.GetComponent<MeshRenderer>()->color = Color(0.35f, 0.5f, 0.3f);
    });
    recipe.steps.push_back([](Scene& scene) {
      GameObject& root = scene.CreateObject("DemoRoot");
      for (int i = 0; i < 8; ++i) {
        GameObject& child = root.AddChild("Spinner" + std::to_string(i));
        // Eight boxes 2 units apart, centred on x = 0: i = 0 gives -7 and i = 7 gives 7.
        child.transform().localPosition = {static_cast<float>(i) * 2.0f - 7.0f, 1.0f, 10.0f};
        // Replaces the default of 45: the speeds run from 15 for the first box to 120 for the
        // last, so neighbours visibly drift apart.
        child.AddComponent<DemoSpinner>().degreesPerSecond = 15.0f * static_cast<float>(i + 1);
        auto& mesh = child.AddComponent<MeshRenderer>();
        mesh.mesh = MeshFactory::Box({1, 1, 1});
        // Green climbs from 0.3 to 0.86 along the row, which tells the boxes apart by colour.
        mesh.color = Color(0.9f, 0.3f + 0.08f * static_cast<float>(i), 0.2f);
      }
      GameObject& canvas = scene.CreateObject("Canvas");
      canvas.AddComponent<RectTransform>();
      canvas.AddComponent<Canvas>();
      GameObject& label = canvas.AddChild("Title");
      // Anchored to the canvas's top centre and moved 40 units down from it.
      label.AddComponent<RectTransform>().Place({0.5f, 1.0f}, {0, -40}, {600, 60});
      auto& text = label.AddComponent<Text>();
      text.text = "Capital Guard <color=#FFD040>engine demo</color>";
      text.fontSize = 32;
      text.color = Color::white();
    });
    return recipe;
  });
}

}  // namespace cg
