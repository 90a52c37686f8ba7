// SceneRegistry.cpp -- the table of scene recipes.
#include "platform/scene/SceneRegistry.h"

#include <map>

#include "platform/core/Scene.h"

namespace cg {
namespace {
// Keeps one map from scene name to recipe factory for the whole program. Recipe calls the factory
// on each successful lookup, so each load gets its own list of steps, and BuildNow runs such a
// list straight into a given scene. The map is created on first use, so registration also works
// during static initialisation.
std::map<std::string, SceneRegistry::RecipeFactory, std::less<>>& Table() {
  static std::map<std::string, SceneRegistry::RecipeFactory, std::less<>> table;
  return table;
}
}  // namespace

void SceneRegistry::Register(std::string name, RecipeFactory factory) {
  // Registering a name again replaces its factory.
  Table()[std::move(name)] = std::move(factory);
}

bool SceneRegistry::Has(std::string_view name) {
  return Table().find(name) != Table().end();
}

std::vector<std::string> SceneRegistry::Names() {
  std::vector<std::string> names;
  for (const auto& [name, factory] : Table())
    names.push_back(name);
  return names;
}

bool SceneRegistry::Recipe(std::string_view name, SceneRecipe* out) {
  auto it = Table().find(name);
  if (it == Table().end()) {
    *out = {};
    return false;
  }
  *out = it->second();
  return true;
}

bool SceneRegistry::BuildNow(std::string_view name, Scene& into) {
  SceneRecipe recipe;
  if (!Recipe(name, &recipe)) return false;
  for (auto& step : recipe.steps)
    step(into);
  return true;
}

}  // namespace cg
