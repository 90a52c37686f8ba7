// GameDataJson.cpp -- writing and checked reading of the records' JSON form.
#include "persistence/GameDataJson.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "persistence/GameDataFields.h"
#include "persistence/GameDataTree.h"

namespace cg {

using Json = nlohmann::ordered_json;

namespace {

// The JSON library prints NaN and infinity as null, which would break the rule that saves hold no
// nulls.
double FiniteOrZero(double v) {
  return std::isfinite(v) ? v : 0.0;
}

// Declared ahead because Writer::Record and Write call each other, one call per level of nesting.
template <class R>
Json Write(const R& record);

// Fills one JSON object from a record's field list. An absent nested record is written as a
// record of defaults.
class Writer {
 public:
  // An ordered object keeps insertion order, so the keys come out in the order VisitFields names
  // them.
  Json object = Json::object();

  void Field(const char* key, std::int32_t v) { object[key] = v; }
  void Field(const char* key, double v) { object[key] = FiniteOrZero(v); }
  // Plain widening would print 2.1f as 2.0999999046325684; going through its shortest text gives
  // 2.1.
  void Field(const char* key, float v) {
    object[key] = FiniteOrZero(GameDataJson::FloatForText(v));
  }
  void Field(const char* key, bool v) { object[key] = v; }
  void Field(const char* key, const std::string& v) { object[key] = v; }
  template <class T>
  void Record(const char* key, const std::shared_ptr<T>& p) {
    // T{} has null nested pointers itself, so the same rule repeats below it: a null playerData
    // still writes a shopAndMoney with all its upgrade records.
    object[key] = Write(p ? *p : T{});
  }
};

template <class R>
Json Write(const R& record) {
  Writer w;
  VisitFields(w, record);
  // The object is a member of w, so without the move it would be copied on return.
  return std::move(w.object);
}

std::string Dump(const Json& j) {
  // Invalid UTF-8 in a name becomes U+FFFD instead of failing the whole save.
  return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

template <class R>
bool Read(const Json& j, R& record);

// Reads the keys of one object; `ok` turns false at the first value of the wrong shape. A
// missing key or a null keeps the default.
class Reader {
 public:
  // Keeps a reference, so the JSON value must outlive the reader.
  explicit Reader(const Json& object) : object_(object) {}
  bool ok = true;

  // The library stores parsed whole numbers as unsigned when they are not negative and as signed
  // otherwise. The unsigned test comes first because is_number_integer is true for both.
  // 2147483648 is refused here instead of wrapping to a negative number.
  void Field(const char* key, std::int32_t& out) {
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
      // The range is checked before the cast, since casting an out-of-range double to an integer
      // is undefined. 1E+3 is read as 1000, while 3.5 fails.
      if (!std::isfinite(d) || d != std::trunc(d) || d < -2147483648.0 || d > 2147483647.0)
        return Fail();
      out = static_cast<std::int32_t>(d);
    } else {
      Fail();
    }
  }
  void Field(const char* key, double& out) {
    const Json* v = Find(key);
    if (!v) return;
    if (!v->is_number()) return Fail();
    double d = v->get<double>();
    if (!std::isfinite(d)) return Fail();
    out = d;
  }
  // Starts from the current value and reuses the double overload, so a missing key casts the
  // default back unchanged. The ok test also covers earlier failures: after one, no float is
  // stored.
  void Field(const char* key, float& out) {
    double d = out;
    Field(key, d);
    if (ok) {
      // A value such as 1e39 is finite as a double but has no float to hold it.
      if (std::fabs(d) > std::numeric_limits<float>::max()) return Fail();
      out = static_cast<float>(d);
    }
  }
  void Field(const char* key, bool& out) {
    const Json* v = Find(key);
    if (!v) return;
    if (!v->is_boolean()) return Fail();
    out = v->get<bool>();
  }
  void Field(const char* key, std::string& out) {
    const Json* v = Find(key);
    if (!v) return;
    if (!v->is_string()) return Fail();
    out = v->get<std::string>();
  }
  // Always yields the record: defaults when the key is missing or null.
  template <class T>
  void Record(const char* key, std::shared_ptr<T>& out) {
    out = std::make_shared<T>();
    const Json* v = Find(key);
    if (!v) {
      // Reading an empty object finds no keys but still visits the field list, which creates the
      // records nested further down.
      ok = ok && Read(Json::object(), *out);
      return;
    }
    if (!v->is_object()) return Fail();
    // The short circuit keeps an earlier failure: a later record that reads well cannot turn ok
    // back to true.
    ok = ok && Read(*v, *out);
  }

 private:
  // The pointer leads into object_, and null stands for both a missing key and a JSON null.
  const Json* Find(const char* key) const {
    auto it = object_.find(key);
    if (it == object_.end() || it->is_null()) return nullptr;
    return &*it;
  }
  void Fail() { ok = false; }
  const Json& object_;
};

// The visit runs on after a failure, so on false the record may be partly filled and callers drop
// it.
template <class R>
bool Read(const Json& j, R& record) {
  Reader r(j);
  VisitFields(r, record);
  return r.ok;
}

// With exceptions off, malformed text gives a discarded value. That is not an object, so the
// FromValue functions return null for it.
Json Parse(std::string_view text) {
  return Json::parse(text, nullptr, false);
}

}  // namespace

// Prints the shortest digits that identify the float, then parses them as a double. NaN and
// infinity come back as they are; Writer turns them into 0 afterwards.
double GameDataJson::FloatForText(float value) {
  if (!std::isfinite(value)) return static_cast<double>(value);
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  double d = value;
  if (ec == std::errc()) std::from_chars(buf, end, d);
  return d;
}

// Invalid UTF-8 in a name stays in the returned value; the replacement happens in Dump, which this
// path does not reach.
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

// One bad value discards the whole tree, so callers get either a complete record or null.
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

// Syntax errors and wrong shapes both end as null, so a caller cannot tell them apart.
std::shared_ptr<GameData> GameDataJson::FromJson(std::string_view text) {
  return GameDataFromValue(Parse(text));
}

std::shared_ptr<ShopAndMoney> GameDataJson::ShopAndMoneyFromJson(std::string_view text) {
  return ShopAndMoneyFromValue(Parse(text));
}

}  // namespace cg
