// GameDataFields.h -- every saved record's fields, once, in declaration order.
//
// The JSON and XML readers and writers and the tree helpers walk these lists with a visitor
// that has Field(name, value) for plain fields and Record(name, pointer) for nested records, so
// the names and the order of the save's fields are written down in one place.
#pragma once

#include <type_traits>

#include "persistence/GameData.h"

namespace cg {

template <class R, class... Records>
concept RecordOf = (std::is_same_v<std::remove_const_t<R>, Records> || ...);

// The Igla and Stinger lines share their upgrade names.
template <class V, RecordOf<StingerUpgrades, IglaUpgrades> R>
void VisitFields(V& v, R& u) {
  v.Field("DistantionUpgradeLVL", u.DistantionUpgradeLVL);
  v.Field("AimingUpgradeLVL", u.AimingUpgradeLVL);
  v.Field("ReloadingUpgradeLVL", u.ReloadingUpgradeLVL);
  v.Field("DoubleMissilesUpgrade", u.DoubleMissilesUpgrade);
}

template <class V, RecordOf<RadarUpgrades> R>
void VisitFields(V& v, R& u) {
  v.Field("Equiped", u.Equiped);
  v.Field("UpTimeUpgradeLVL", u.UpTimeUpgradeLVL);
  v.Field("ReloadingUpgradeLVL", u.ReloadingUpgradeLVL);
  v.Field("MissileTrackSystemUpgrade", u.MissileTrackSystemUpgrade);
}

// So do the two batteries.
template <class V, RecordOf<HAWKUpgrades, S300Upgrades> R>
void VisitFields(V& v, R& u) {
  v.Field("Equiped", u.Equiped);
  v.Field("AimingUpgradeLVL", u.AimingUpgradeLVL);
  v.Field("ReloadingUpgradeLVL", u.ReloadingUpgradeLVL);
  v.Field("DoubleSystemUpgrade", u.DoubleSystemUpgrade);
}

template <class V, RecordOf<ShopAndMoney> R>
void VisitFields(V& v, R& s) {
  v.Field("Money", s.Money);
  v.Field("MissileLauncherType", s.MissileLauncherType);
  v.Record("stingerUpgrades", s.stingerUpgrades);
  v.Record("iglaUpgrades", s.iglaUpgrades);
  v.Record("radarUpgrades", s.radarUpgrades);
  v.Record("hAWKUpgrades", s.hAWKUpgrades);
  v.Record("s300Upgrades", s.s300Upgrades);
}

template <class V, RecordOf<PlayerData> R>
void VisitFields(V& v, R& p) {
  v.Field("BestLockLevelScore", p.BestLockLevelScore);
  v.Field("StartLockLevelScore", p.StartLockLevelScore);
  v.Field("ID", p.ID);
  v.Field("UserName", p.UserName);
  v.Record("shopAndMoney", p.shopAndMoney);
}

template <class V, RecordOf<SettingsData> R>
void VisitFields(V& v, R& s) {
  v.Field("GraphicLevel", s.GraphicLevel);
  v.Field("MaxFps", s.MaxFps);
  v.Field("FpsOn", s.FpsOn);
  v.Field("MasterVolume", s.MasterVolume);
  v.Field("Mute", s.Mute);
}

template <class V, RecordOf<GameData> R>
void VisitFields(V& v, R& d) {
  v.Field("fileVersion", d.fileVersion);
  v.Record("playerData", d.playerData);
  v.Record("settingsData", d.settingsData);
}

}  // namespace cg
