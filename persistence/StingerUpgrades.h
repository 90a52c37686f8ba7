// StingerUpgrades.h -- saved upgrade lines of the Stinger launcher.
#pragma once

#include <cstdint>

namespace cg {

struct StingerUpgrades {
  std::int32_t DistantionUpgradeLVL = 0;   // level
  std::int32_t AimingUpgradeLVL = 0;       // level
  std::int32_t ReloadingUpgradeLVL = 0;    // level
  std::int32_t DoubleMissilesUpgrade = 0;  // 0 not bought, 1 bought and off, 2 on
};

}  // namespace cg
