// GameSettingsObjects.cpp -- one call for the scene builders.
#include "persistence/GameSettingsObjects.h"

#include "persistence/SaveLoadData.h"
#include "persistence/SaveLoadData_1_3.h"

namespace cg {

GameObject& AddGameSettingsObjects(Scene& scene) {
  GameObject& settings = scene.CreateObject("GameSetttings");
  GameObject& saveLoad = settings.AddChild("GameSaveLoad");
  // The older-format reader first, so it is ready when the manager starts.
  saveLoad.AddComponent<SaveLoadData_1_3>();
  saveLoad.AddComponent<SaveLoadData>();
  settings.AddChild("SettingsControl");
  settings.AddChild("FPScontrol");
  return settings;
}

}  // namespace cg
