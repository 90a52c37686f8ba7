// BattleSceneMenus.cpp -- the battle's loader and settings.
#include "scenes/BattleSceneMenus.h"

#include "battle/ButtonsActions.h"
#include "menus/LoadingManager.h"
#include "names/SceneNames.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "scenes/SceneLoadingScreen.h"

namespace cg {

// Adds the settings behaviours and the scene loader to a battle scene that is already built,
// finding the objects they need by name. The link back comes last: ButtonsActions receives the
// loader's object, so the loader has to exist first.
void AddMenusToBattle(Scene& scene) {
  GameObject* eye = scene.Find(names::Path(names::kPlayer, names::kMainCamera));
  AddSettingsBehaviours(scene, eye ? eye->GetComponent<Camera>() : nullptr);
  LoadingManager& loader = BuildSceneLoading(scene, false);
  loader.ScreenButs = scene.Find(names::kScreenArea);
  loader.AudioControlObj = scene.Find(names::kAudioControl);
  GameObject* screenArea = scene.Find(names::kScreenArea);
  auto* buttons = screenArea ? screenArea->GetComponent<ButtonsActions>() : nullptr;
  // By now the loader is built and filled, so only the link from the buttons is lost.
  if (!buttons) {
    Log::Warning("ButtonsActions not found on ScreenArea: the battle's exits are not wired.");
    return;
  }
  buttons->SceneLoading = &loader.gameObject();
}

}  // namespace cg
