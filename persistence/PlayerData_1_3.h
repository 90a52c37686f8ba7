// PlayerData_1_3.h -- the player record of the older playerData.xml, read once to migrate.
#pragma once

#include <cstdint>
#include <string>

namespace cg {

struct PlayerData_1_3 {
  float fileVersion = 0.0f;
  std::int32_t BestLockLevelScore = 0;
  std::int32_t StartLockLevelScore = 0;
  std::int32_t ID = 0;
  std::string UserName;  // the element's inner XML, references left as written
};

}  // namespace cg
