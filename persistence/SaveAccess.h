// SaveAccess.h -- guarded access to the save manager for the behaviours that save: the look-up
// on "GameSetttings/GameSaveLoad" and loads and saves that log a failure instead of throwing.
#pragma once

#include <memory>

namespace cg {

class GameObject;
class SaveLoadData;
struct GameData;

// The save manager on "GameSetttings/GameSaveLoad", or nullptr after logging what is missing.
SaveLoadData* FindSaveManager(const GameObject& finder);

// The save manager throws when the file cannot be read or written; a battle must not end over
// it. These log the failure and answer null / false instead.
std::shared_ptr<GameData> LoadGameDataLogged(SaveLoadData& manager);
bool SaveGameDataLogged(SaveLoadData& manager, const std::shared_ptr<GameData>& gameData);

}  // namespace cg
