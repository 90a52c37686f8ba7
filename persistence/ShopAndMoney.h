// ShopAndMoney.h -- the player's money, equipped launcher and every upgrade record.
#pragma once

#include <cstdint>
#include <memory>

#include "persistence/HAWKUpgrades.h"
#include "persistence/IglaUpgrades.h"
#include "persistence/RadarUpgrades.h"
#include "persistence/S300Upgrades.h"
#include "persistence/StingerUpgrades.h"

namespace cg {

// Nested records may be absent (null) in a tree made from nothing; every tree the save
// manager hands out has them all.
struct ShopAndMoney {
  double Money = 0.0;
  std::int32_t MissileLauncherType = 0;  // 0 Stinger, 1 Igla
  // Written in this order: the radar comes before HAWK and S-300.
  std::shared_ptr<StingerUpgrades> stingerUpgrades;
  std::shared_ptr<IglaUpgrades> iglaUpgrades;
  std::shared_ptr<RadarUpgrades> radarUpgrades;
  std::shared_ptr<HAWKUpgrades> hAWKUpgrades;
  std::shared_ptr<S300Upgrades> s300Upgrades;
};

}  // namespace cg
