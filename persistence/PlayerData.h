// PlayerData.h -- the player: scores, server identity and the store state.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "persistence/ShopAndMoney.h"

namespace cg {

struct PlayerData {
  std::int32_t BestLockLevelScore = 0;
  std::int32_t StartLockLevelScore = 0;
  // 0 not registered; above 0 the server's number; below 0 the last failure's error code.
  std::int32_t ID = 0;
  std::string UserName;  // empty when none
  std::shared_ptr<ShopAndMoney> shopAndMoney;
};

}  // namespace cg
