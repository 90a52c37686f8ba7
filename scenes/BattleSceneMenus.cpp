// BattleSceneMenus.cpp -- the battle's loader and settings.
#include "scenes/BattleSceneMenus.h"

#include "battle/ButtonsActions.h"
#include "menus/LoadingManager.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "scenes/SceneLoadingScreen.h"

namespace cg {

// Adds the settings behaviours and a scene loader to a battle scene that is already built, then
// points ButtonsActions on ScreenArea at the loader's object. Everything is found by path, so
// those objects must exist first. Without the camera, null is passed on; without the buttons, only
// a warning is logged.
void AddMenusToBattle(Scene& scene) {
  GameObject* eye = scene.Find("Player/Main Camera");
  AddSettingsBehaviours(scene, eye ? eye->GetComponent<Camera>() : nullptr);
  LoadingManager& loader = BuildSceneLoading(scene, false);
  loader.ScreenButs = scene.Find("ScreenArea");
  loader.AudioControlObj = scene.Find("AudioControl");
  GameObject* screenArea = scene.Find("ScreenArea");
  auto* buttons = screenArea ? screenArea->GetComponent<ButtonsActions>() : nullptr;
  if (!buttons) {
    Log::Warning("ButtonsActions not found on ScreenArea: the battle's exits are not wired.");
    return;
  }
  buttons->SceneLoading = &loader.gameObject();
}

}  // namespace cg
