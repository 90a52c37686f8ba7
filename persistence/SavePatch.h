// SavePatch.h -- a JSON merge patch onto the save, through the save manager as the game saves:
// for the bot battles and benches that start from a designed save (scripts/saves/*.json).
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace cg {

class SaveLoadData;

// The current save (or a new one) with `patch` merged into its plain JSON form, saved. False,
// with the reason in *error, when the patched form is no game data record or cannot be saved.
bool PatchSave(SaveLoadData& saves, const nlohmann::ordered_json& patch, std::string* error);

}  // namespace cg
