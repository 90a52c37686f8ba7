// ScoreSupport.h -- what the score displays share: capped texts, the change fade and guarded
// access to the save manager.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/ui/Text.h"

namespace cg {

class GameObject;
class SaveLoadData;
struct GameData;

// Counters keep growing past what a cell can show; the labels stop at "99999".
inline constexpr std::int64_t kMaxShownScore = 99999;
std::string CappedScoreText(std::int64_t value);

// Shows `text` in `start` colour, then blends to the same colour with alpha 0 over `duration`
// seconds of frame time, so it stands still while the game is paused.
Routine FadeChangeText(Ref<Text> label, std::string text, Color start, float duration);

// The save manager on "GameSetttings/GameSaveLoad", or nullptr after logging what is missing.
SaveLoadData* FindSaveManager(const GameObject& finder);

// The save manager throws when the file cannot be read or written; a battle must not end over
// it. These log the failure and answer null / false instead.
std::shared_ptr<GameData> LoadGameDataLogged(SaveLoadData& manager);
bool SaveGameDataLogged(SaveLoadData& manager, const std::shared_ptr<GameData>& gameData);

}  // namespace cg
