// RadarUpgrades.h -- saved upgrade lines of the radar.
#pragma once

#include <cstdint>

namespace cg {

struct RadarUpgrades {
  std::int32_t Equiped = 0;                    // 0 not bought, 1 bought and off, 2 on
  std::int32_t UpTimeUpgradeLVL = 0;           // level
  std::int32_t ReloadingUpgradeLVL = 0;        // level
  std::int32_t MissileTrackSystemUpgrade = 0;  // 0 not bought, 1 bought and off, 2 on
};

}  // namespace cg
