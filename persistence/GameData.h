// GameData.h -- the root of everything the game keeps between runs.
#pragma once

#include <memory>

#include "persistence/PlayerData.h"
#include "persistence/SettingsData.h"

namespace cg {

struct GameData {
  float fileVersion = 0.0f;  // 2.1 in a current file; anything else is migrated
  std::shared_ptr<PlayerData> playerData;
  std::shared_ptr<SettingsData> settingsData;
};

}  // namespace cg
