// StartScene.cpp -- the start scene: the loading screen, the settings, and StartGame, which moves
// on to the menu after half a second.
#include "menus/LoadingManager.h"
#include "menus/StartGame.h"
#include "names/SceneNames.h"
#include "persistence/GameSettingsObjects.h"
#include "platform/core/Scene.h"
#include "platform/scene/SceneRegistry.h"
#include "scenes/SceneLoadingScreen.h"
#include "scenes/Scenes.h"

namespace cg {

namespace {

void BuildStartScene(Scene& scene) {
  AddGameSettingsObjects(scene);
  AddSettingsBehaviours(scene, nullptr);
  LoadingManager& loader = BuildSceneLoading(scene, true);
  auto& start = scene.CreateObject("StartGame").AddComponent<StartGame>();
  start.SceneLoading = &loader.gameObject();
  start.RocketLoadingIndicatorGO = loader.RocketLoadingIndicatorGO;
  start.loadingText = loader.loadingText;
}

}  // namespace

void RegisterStartScene() {
  SceneRegistry::Register(names::kStartScene, [] {
    SceneRecipe recipe;
    recipe.steps.push_back(BuildStartScene);
    return recipe;
  });
}

}  // namespace cg
