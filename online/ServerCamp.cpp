// ServerCamp.cpp -- the ranges of the store state.
#include "online/ServerCamp.h"

#include <cmath>

#include "persistence/GameDataJson.h"

namespace cg::online {

namespace {
// Decides whether a store state from the server may be used. ShopAndMoneyFromServer reads the
// record from either of its two forms and passes it to InRange, which accepts it only when the
// money, the launcher type and the levels and states of all five upgrade groups fit. One bad value
// rejects the whole record; nothing is clamped or repaired.
bool Level(std::int32_t v) {
  return v >= 0 && v <= kMaxUpgradeLevel;
}
// 0 not bought, 1 bought and off, 2 on.
bool State(std::int32_t v) {
  return v >= 0 && v <= 2;
}
// The two shoulder launchers keep the same lines.
template <class Upgrades>
bool Launcher(const Upgrades& m) {
  return Level(m.DistantionUpgradeLVL) && Level(m.AimingUpgradeLVL) &&
         Level(m.ReloadingUpgradeLVL) && State(m.DoubleMissilesUpgrade);
}
}  // namespace

bool InRange(const ShopAndMoney& s) {
  // NaN compares false with everything, so the sign test alone would let it through; isfinite
  // stops it.
  if (!std::isfinite(s.Money) || s.Money < 0.0) return false;
  if (s.MissileLauncherType != 0 && s.MissileLauncherType != 1) return false;
  // All five groups must exist before the checks below dereference them.
  if (!s.stingerUpgrades || !s.iglaUpgrades || !s.radarUpgrades || !s.hAWKUpgrades ||
      !s.s300Upgrades)
    return false;
  if (!Launcher(*s.stingerUpgrades) || !Launcher(*s.iglaUpgrades)) return false;
  const RadarUpgrades& radar = *s.radarUpgrades;
  if (!State(radar.Equiped) || !Level(radar.UpTimeUpgradeLVL) ||
      !Level(radar.ReloadingUpgradeLVL) || !State(radar.MissileTrackSystemUpgrade))
    return false;
  const HAWKUpgrades& hawk = *s.hAWKUpgrades;
  if (!State(hawk.Equiped) || !Level(hawk.AimingUpgradeLVL) || !Level(hawk.ReloadingUpgradeLVL) ||
      !State(hawk.DoubleSystemUpgrade))
    return false;
  const S300Upgrades& s300 = *s.s300Upgrades;
  return State(s300.Equiped) && Level(s300.AimingUpgradeLVL) && Level(s300.ReloadingUpgradeLVL) &&
         State(s300.DoubleSystemUpgrade);
}

std::shared_ptr<ShopAndMoney> ShopAndMoneyFromServer(const nlohmann::json& camp) {
  std::shared_ptr<ShopAndMoney> shop;
  if (camp.is_string()) {
    shop = GameDataJson::ShopAndMoneyFromJson(camp.get_ref<const std::string&>());
  } else if (camp.is_object()) {
    // The reader takes an ordered_json, so the object is written out as text and parsed again into
    // that type.
    shop = GameDataJson::ShopAndMoneyFromValue(nlohmann::ordered_json::parse(camp.dump()));
  }
  // An unreadable record and an out-of-range one look the same to the caller: null.
  if (!shop || !InRange(*shop)) return nullptr;
  return shop;
}

}  // namespace cg::online
