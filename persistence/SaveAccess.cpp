// SaveAccess.cpp -- the save manager look-up and the logged load and save.
#include "persistence/SaveAccess.h"

#include <exception>
#include <string>

#include "names/SceneNames.h"
#include "persistence/SaveLoadData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace cg {

// Reaches the save manager through two named objects in the finder's scene, then wraps its load
// and save so that a std::exception ends here as a log line and a null or false answer.
SaveLoadData* FindSaveManager(const GameObject& finder) {
  GameObject* settings = finder.scene().Find(names::kGameSetttings);
  if (!settings) {
    Log::Error("Target object not found: GameSetttings");
    return nullptr;
  }
  GameObject* saveLoad = settings->FindChild(names::kGameSaveLoad);
  if (!saveLoad) {
    Log::Error("Target object not found: GameSaveLoad");
    return nullptr;
  }
  auto* manager = saveLoad->GetComponent<SaveLoadData>();
  if (!manager) Log::Error("Component not found: SaveLoadData");
  return manager;
}

std::shared_ptr<GameData> LoadGameDataLogged(SaveLoadData& manager) {
  try {
    return manager.LoadGameData();
  } catch (const std::exception& e) {
    Log::Error(std::string("Cannot read the game data: ") + e.what());
    return nullptr;
  }
}

bool SaveGameDataLogged(SaveLoadData& manager, const std::shared_ptr<GameData>& gameData) {
  // A null tree, such as a failed LoadGameDataLogged returns, has to be refused here: SaveGameData
  // only logs it and returns without throwing, so the code below would answer true with nothing
  // written.
  if (!gameData) return false;
  try {
    manager.SaveGameData(gameData);
    return true;
  } catch (const std::exception& e) {
    Log::Error(std::string("Cannot save the game data: ") + e.what());
    return false;
  }
}

}  // namespace cg
