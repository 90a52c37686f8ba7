// GameSettingsObjects.cpp -- one call for the scene builders.
#include "persistence/GameSettingsObjects.h"

#include "names/SceneNames.h"
#include "persistence/SaveLoadData.h"
#include "persistence/SaveLoadData_1_3.h"

namespace cg {

GameObject& AddGameSettingsObjects(Scene& scene) {
  GameObject& settings = scene.CreateObject(names::kGameSetttings);
  GameObject& saveLoad = settings.AddChild(names::kGameSaveLoad);
  // The older-format reader first, so it is ready when the manager starts.
  saveLoad.AddComponent<SaveLoadData_1_3>();
  saveLoad.AddComponent<SaveLoadData>();
  settings.AddChild(names::kSettingsControl);
  settings.AddChild(names::kFPScontrol);
  return settings;
}

}  // namespace cg
