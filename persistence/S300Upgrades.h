// S300Upgrades.h -- saved upgrade lines of the S-300 battery.
#pragma once

#include <cstdint>

namespace cg {

struct S300Upgrades {
  std::int32_t Equiped = 0;              // 0 not bought, 1 bought and off, 2 on
  std::int32_t AimingUpgradeLVL = 0;     // level
  std::int32_t ReloadingUpgradeLVL = 0;  // level
  std::int32_t DoubleSystemUpgrade = 0;  // 0 not bought, 1 bought and off, 2 on
};

}  // namespace cg
