// ScoreSupport.cpp -- capped score texts, the change fade and the save manager look-up.
#include "progress/ScoreSupport.h"

#include <exception>

#include "persistence/SaveLoadData.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"

namespace cg {

// Gives the score displays their common tools: a capped number text, a routine that fades a change
// text, and access to the save manager that logs failures. FindSaveManager walks from the scene to
// the manager and can answer null, so callers test it before passing the manager by reference to
// the load and save helpers.
std::string CappedScoreText(std::int64_t value) {
  return std::to_string(value > kMaxShownScore ? kMaxShownScore : value);
}

Routine FadeChangeText(Ref<Text> label, std::string text, Color start, float duration) {
  Color end = start;
  end.a = 0.0f;
  if (label) {
    label->color = start;
    label->text = std::move(text);
  }
  float elapsed = 0.0f;
  // A duration of 0 skips the loop, so nothing is divided by zero and the label goes straight to
  // transparent. With 1 s and frames of 0.25 s the blend runs 0, 0.25, 0.5, 0.75, and the line
  // after the loop sets the exact end.
  while (elapsed < duration) {
    if (label) label->color = Color::Lerp(start, end, elapsed / duration);
    elapsed += Time::deltaTime();
    co_await NextFrame{};
  }
  if (label) label->color = end;
}

SaveLoadData* FindSaveManager(const GameObject& finder) {
  GameObject* settings = finder.scene().Find("GameSetttings");
  if (!settings) {
    Log::Error("Target object not found: GameSetttings");
    return nullptr;
  }
  GameObject* saveLoad = settings->FindChild("GameSaveLoad");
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
  // Null data is refused without a log line.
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
