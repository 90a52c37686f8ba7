// SceneRegistry.h -- scenes by name, each built by code in steps.
//
// A scene is registered with a recipe: a list of build steps. Loading runs the steps one per
// frame (in the background while another scene plays), so a large scene never stalls a frame.
//
//   SceneRegistry::Register("MainScene", [] {
//     SceneRecipe r;
//     r.steps.push_back([](Scene& s) { BuildTerrain(s); });
//     r.steps.push_back([](Scene& s) { BuildEnemies(s); });
//     return r;
//   });
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace cg {

class Scene;

struct SceneRecipe {
  std::vector<std::function<void(Scene&)>> steps;
};

class SceneRegistry {
 public:
  using RecipeFactory = std::function<SceneRecipe()>;
  static void Register(std::string name, RecipeFactory factory);
  static bool Has(std::string_view name);
  static std::vector<std::string> Names();
  // Empty recipe (and false) for an unknown name.
  static bool Recipe(std::string_view name, SceneRecipe* out);
  // Builds the whole scene at once, inert (not activated); for tests and the first scene.
  static bool BuildNow(std::string_view name, Scene& into);
};

}  // namespace cg
