// GameDataJson.cpp -- writing and checked reading of the records' JSON form.
#include "persistence/GameDataJson.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "persistence/GameDataTree.h"

namespace cg {

using Json = nlohmann::ordered_json;

namespace {

double FiniteOrZero(double v) {
  return std::isfinite(v) ? v : 0.0;
}

Json Write(const StingerUpgrades& u) {
  Json j = Json::object();
  j["DistantionUpgradeLVL"] = u.DistantionUpgradeLVL;
  j["AimingUpgradeLVL"] = u.AimingUpgradeLVL;
  j["ReloadingUpgradeLVL"] = u.ReloadingUpgradeLVL;
  j["DoubleMissilesUpgrade"] = u.DoubleMissilesUpgrade;
  return j;
}
Json Write(const IglaUpgrades& u) {
  Json j = Json::object();
  j["DistantionUpgradeLVL"] = u.DistantionUpgradeLVL;
  j["AimingUpgradeLVL"] = u.AimingUpgradeLVL;
  j["ReloadingUpgradeLVL"] = u.ReloadingUpgradeLVL;
  j["DoubleMissilesUpgrade"] = u.DoubleMissilesUpgrade;
  return j;
}
Json Write(const RadarUpgrades& u) {
  Json j = Json::object();
  j["Equiped"] = u.Equiped;
  j["UpTimeUpgradeLVL"] = u.UpTimeUpgradeLVL;
  j["ReloadingUpgradeLVL"] = u.ReloadingUpgradeLVL;
  j["MissileTrackSystemUpgrade"] = u.MissileTrackSystemUpgrade;
  return j;
}
Json Write(const HAWKUpgrades& u) {
  Json j = Json::object();
  j["Equiped"] = u.Equiped;
  j["AimingUpgradeLVL"] = u.AimingUpgradeLVL;
  j["ReloadingUpgradeLVL"] = u.ReloadingUpgradeLVL;
  j["DoubleSystemUpgrade"] = u.DoubleSystemUpgrade;
  return j;
}
Json Write(const S300Upgrades& u) {
  Json j = Json::object();
  j["Equiped"] = u.Equiped;
  j["AimingUpgradeLVL"] = u.AimingUpgradeLVL;
  j["ReloadingUpgradeLVL"] = u.ReloadingUpgradeLVL;
  j["DoubleSystemUpgrade"] = u.DoubleSystemUpgrade;
  return j;
}
Json Write(const ShopAndMoney& s);
Json Write(const PlayerData& p);
Json Write(const SettingsData& s);
// An absent record is written as a record of defaults.
template <class T>
Json WriteRecord(const std::shared_ptr<T>& p) {
  return Write(p ? *p : T{});
}

Json Write(const ShopAndMoney& s) {
  Json j = Json::object();
  j["Money"] = FiniteOrZero(s.Money);
  j["MissileLauncherType"] = s.MissileLauncherType;
  j["stingerUpgrades"] = WriteRecord(s.stingerUpgrades);
  j["iglaUpgrades"] = WriteRecord(s.iglaUpgrades);
  j["radarUpgrades"] = WriteRecord(s.radarUpgrades);
  j["hAWKUpgrades"] = WriteRecord(s.hAWKUpgrades);
  j["s300Upgrades"] = WriteRecord(s.s300Upgrades);
  return j;
}
Json Write(const PlayerData& p) {
  Json j = Json::object();
  j["BestLockLevelScore"] = p.BestLockLevelScore;
  j["StartLockLevelScore"] = p.StartLockLevelScore;
  j["ID"] = p.ID;
  j["UserName"] = p.UserName;
  j["shopAndMoney"] = WriteRecord(p.shopAndMoney);
  return j;
}
Json Write(const SettingsData& s) {
  Json j = Json::object();
  j["GraphicLevel"] = s.GraphicLevel;
  j["MaxFps"] = s.MaxFps;
  j["FpsOn"] = s.FpsOn;
  return j;
}
Json Write(const GameData& d) {
  Json j = Json::object();
  j["fileVersion"] = FiniteOrZero(GameDataJson::FloatForText(d.fileVersion));
  j["playerData"] = WriteRecord(d.playerData);
  j["settingsData"] = WriteRecord(d.settingsData);
  return j;
}

std::string Dump(const Json& j) {
  // Invalid UTF-8 in a name becomes U+FFFD instead of failing the whole save.
  return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Reads the keys of one object; `ok` turns false at the first value of the wrong shape. A
// missing key or a null keeps the default.
class Reader {
 public:
  explicit Reader(const Json& object) : object_(object) {}
  bool ok = true;

  void Int(const char* key, std::int32_t& out) {
    const Json* v = Find(key);
    if (!v) return;
    if (v->is_number_unsigned()) {
      auto u = v->get<std::uint64_t>();
      if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return Fail();
      out = static_cast<std::int32_t>(u);
    } else if (v->is_number_integer()) {
      auto i = v->get<std::int64_t>();
      if (i < std::numeric_limits<std::int32_t>::min() ||
          i > std::numeric_limits<std::int32_t>::max())
        return Fail();
      out = static_cast<std::int32_t>(i);
    } else if (v->is_number_float()) {
      // A whole number written with a fraction or an exponent (3.0, 1E+3).
      double d = v->get<double>();
      if (!std::isfinite(d) || d != std::trunc(d) || d < -2147483648.0 || d > 2147483647.0)
        return Fail();
      out = static_cast<std::int32_t>(d);
    } else {
      Fail();
    }
  }
  void Double(const char* key, double& out) {
    const Json* v = Find(key);
    if (!v) return;
    if (!v->is_number()) return Fail();
    double d = v->get<double>();
    if (!std::isfinite(d)) return Fail();
    out = d;
  }
  void Float(const char* key, float& out) {
    double d = out;
    Double(key, d);
    if (ok) {
      if (std::fabs(d) > std::numeric_limits<float>::max()) return Fail();
      out = static_cast<float>(d);
    }
  }
  void Bool(const char* key, bool& out) {
    const Json* v = Find(key);
    if (!v) return;
    if (!v->is_boolean()) return Fail();
    out = v->get<bool>();
  }
  void Text(const char* key, std::string& out) {
    const Json* v = Find(key);
    if (!v) return;
    if (!v->is_string()) return Fail();
    out = v->get<std::string>();
  }
  // Always yields the record: defaults when the key is missing or null.
  template <class T, class Fill>
  void Record(const char* key, std::shared_ptr<T>& out, Fill fill) {
    out = std::make_shared<T>();
    const Json* v = Find(key);
    if (!v) {
      ok = ok && fill(Json::object(), *out);
      return;
    }
    if (!v->is_object()) return Fail();
    ok = ok && fill(*v, *out);
  }

 private:
  const Json* Find(const char* key) const {
    auto it = object_.find(key);
    if (it == object_.end() || it->is_null()) return nullptr;
    return &*it;
  }
  void Fail() { ok = false; }
  const Json& object_;
};

bool Read(const Json& j, StingerUpgrades& u);
bool Read(const Json& j, IglaUpgrades& u);
bool Read(const Json& j, RadarUpgrades& u);
bool Read(const Json& j, HAWKUpgrades& u);
bool Read(const Json& j, S300Upgrades& u);
bool Read(const Json& j, ShopAndMoney& s);
bool Read(const Json& j, PlayerData& p);
bool Read(const Json& j, SettingsData& s);
template <class T>
bool ReadInto(const Json& j, T& out) {
  return Read(j, out);
}

bool Read(const Json& j, StingerUpgrades& u) {
  Reader r(j);
  r.Int("DistantionUpgradeLVL", u.DistantionUpgradeLVL);
  r.Int("AimingUpgradeLVL", u.AimingUpgradeLVL);
  r.Int("ReloadingUpgradeLVL", u.ReloadingUpgradeLVL);
  r.Int("DoubleMissilesUpgrade", u.DoubleMissilesUpgrade);
  return r.ok;
}
bool Read(const Json& j, IglaUpgrades& u) {
  Reader r(j);
  r.Int("DistantionUpgradeLVL", u.DistantionUpgradeLVL);
  r.Int("AimingUpgradeLVL", u.AimingUpgradeLVL);
  r.Int("ReloadingUpgradeLVL", u.ReloadingUpgradeLVL);
  r.Int("DoubleMissilesUpgrade", u.DoubleMissilesUpgrade);
  return r.ok;
}
bool Read(const Json& j, RadarUpgrades& u) {
  Reader r(j);
  r.Int("Equiped", u.Equiped);
  r.Int("UpTimeUpgradeLVL", u.UpTimeUpgradeLVL);
  r.Int("ReloadingUpgradeLVL", u.ReloadingUpgradeLVL);
  r.Int("MissileTrackSystemUpgrade", u.MissileTrackSystemUpgrade);
  return r.ok;
}
bool Read(const Json& j, HAWKUpgrades& u) {
  Reader r(j);
  r.Int("Equiped", u.Equiped);
  r.Int("AimingUpgradeLVL", u.AimingUpgradeLVL);
  r.Int("ReloadingUpgradeLVL", u.ReloadingUpgradeLVL);
  r.Int("DoubleSystemUpgrade", u.DoubleSystemUpgrade);
  return r.ok;
}
bool Read(const Json& j, S300Upgrades& u) {
  Reader r(j);
  r.Int("Equiped", u.Equiped);
  r.Int("AimingUpgradeLVL", u.AimingUpgradeLVL);
  r.Int("ReloadingUpgradeLVL", u.ReloadingUpgradeLVL);
  r.Int("DoubleSystemUpgrade", u.DoubleSystemUpgrade);
  return r.ok;
}
bool Read(const Json& j, ShopAndMoney& s) {
  Reader r(j);
  r.Double("Money", s.Money);
  r.Int("MissileLauncherType", s.MissileLauncherType);
  r.Record("stingerUpgrades", s.stingerUpgrades, ReadInto<StingerUpgrades>);
  r.Record("iglaUpgrades", s.iglaUpgrades, ReadInto<IglaUpgrades>);
  r.Record("radarUpgrades", s.radarUpgrades, ReadInto<RadarUpgrades>);
  r.Record("hAWKUpgrades", s.hAWKUpgrades, ReadInto<HAWKUpgrades>);
  r.Record("s300Upgrades", s.s300Upgrades, ReadInto<S300Upgrades>);
  return r.ok;
}
bool Read(const Json& j, PlayerData& p) {
  Reader r(j);
  r.Int("BestLockLevelScore", p.BestLockLevelScore);
  r.Int("StartLockLevelScore", p.StartLockLevelScore);
  r.Int("ID", p.ID);
  r.Text("UserName", p.UserName);
  r.Record("shopAndMoney", p.shopAndMoney, ReadInto<ShopAndMoney>);
  return r.ok;
}
bool Read(const Json& j, SettingsData& s) {
  Reader r(j);
  r.Int("GraphicLevel", s.GraphicLevel);
  r.Int("MaxFps", s.MaxFps);
  r.Bool("FpsOn", s.FpsOn);
  return r.ok;
}
bool Read(const Json& j, GameData& d) {
  Reader r(j);
  r.Float("fileVersion", d.fileVersion);
  r.Record("playerData", d.playerData, ReadInto<PlayerData>);
  r.Record("settingsData", d.settingsData, ReadInto<SettingsData>);
  return r.ok;
}

Json Parse(std::string_view text) {
  return Json::parse(text, nullptr, false);
}

}  // namespace

double GameDataJson::FloatForText(float value) {
  if (!std::isfinite(value)) return static_cast<double>(value);
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  double d = value;
  if (ec == std::errc()) std::from_chars(buf, end, d);
  return d;
}

Json GameDataJson::ToValue(const GameData& data) {
  return Write(data);
}
Json GameDataJson::ToValue(const ShopAndMoney& shop) {
  return Write(shop);
}

std::string GameDataJson::ToJson(const GameData& data) {
  return Dump(Write(data));
}
std::string GameDataJson::ShopAndMoneyToJson(const ShopAndMoney& shop) {
  return Dump(Write(shop));
}

std::shared_ptr<GameData> GameDataJson::GameDataFromValue(const Json& value) {
  if (!value.is_object()) return nullptr;
  auto data = std::make_shared<GameData>();
  if (!Read(value, *data)) return nullptr;
  return data;
}

std::shared_ptr<ShopAndMoney> GameDataJson::ShopAndMoneyFromValue(const Json& value) {
  if (!value.is_object()) return nullptr;
  auto shop = std::make_shared<ShopAndMoney>();
  if (!Read(value, *shop)) return nullptr;
  return shop;
}

std::shared_ptr<GameData> GameDataJson::FromJson(std::string_view text) {
  return GameDataFromValue(Parse(text));
}

std::shared_ptr<ShopAndMoney> GameDataJson::ShopAndMoneyFromJson(std::string_view text) {
  return ShopAndMoneyFromValue(Parse(text));
}

}  // namespace cg
