// SavePatch.cpp -- merge-patching the save's plain form.
#include "persistence/SavePatch.h"

#include <exception>

#include "persistence/GameDataJson.h"
#include "persistence/SaveLoadData.h"

namespace cg {

// Merges the patch into a JSON copy of the loaded tree and builds a new tree from it, so a
// rejected patch leaves the manager's tree alone.
bool PatchSave(SaveLoadData& saves, const nlohmann::ordered_json& patch, std::string* error) {
  try {
    nlohmann::ordered_json value = GameDataJson::ToValue(*saves.LoadGameData());
    // A null in the patch removes its key; an array replaces the old one whole.
    value.merge_patch(patch);
    std::shared_ptr<GameData> data = GameDataJson::GameDataFromValue(value);
    if (!data) {
      *error = "the patched save is not a game data record";
      return false;
    }
    saves.SaveGameData(data);
    return true;
  } catch (const std::exception& e) {
    *error = e.what();
    return false;
  }
}

}  // namespace cg
