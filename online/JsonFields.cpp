// JsonFields.cpp -- the lenient field reads and safe number conversions.
#include "online/JsonFields.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace cg::online {

// Reads numbers and texts out of parsed JSON and narrows doubles to int32, turning a missing key
// or wrong type into a fallback or nullopt. NumberOr rests on NumberAt, and TextOr writes numbers
// through ShortestText, so a number and its text form can stand in for each other. The two int32
// conversions treat bad input differently: one saturates, the other refuses.
std::optional<double> NumberAt(const nlohmann::json& object, std::string_view key) {
  if (!object.is_object()) return std::nullopt;
  auto it = object.find(key);
  if (it == object.end()) return std::nullopt;
  if (it->is_number()) return it->get<double>();
  if (it->is_string()) {
    const std::string& s = it->get_ref<const std::string&>();
    double d = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
    // The whole text must be consumed: "12.5" is read, "12abc" and " 12" are not. from_chars also
    // reads "inf" and "nan", so the result may not be finite.
    if (ec == std::errc() && p == s.data() + s.size() && !s.empty()) return d;
  }
  return std::nullopt;
}

double NumberOr(const nlohmann::json& object, std::string_view key, double fallback) {
  return NumberAt(object, key).value_or(fallback);
}

std::string TextOr(const nlohmann::json& object, std::string_view key,
                   const std::string& fallback) {
  if (!object.is_object()) return fallback;
  auto it = object.find(key);
  if (it == object.end()) return fallback;
  if (it->is_string()) return it->get<std::string>();
  if (it->is_number()) return ShortestText(it->get<double>());
  return fallback;
}

std::int32_t TruncToInt32(double value) {
  if (std::isnan(value)) return 0;
  // Tested before the cast, because casting a double outside int32 is undefined behaviour.
  if (value >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
  if (value <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);
}

std::optional<std::int32_t> RoundToInt32(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  double r = std::nearbyint(value);
  // Tested after rounding: 2147483647.4 becomes 2147483647 and passes, 2147483647.5 becomes
  // 2147483648 and is refused.
  if (r > 2147483647.0 || r < -2147483648.0) return std::nullopt;
  return static_cast<std::int32_t>(r);
}

std::string ShortestText(double value) {
  char buf[64];
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, value);
  // to_chars writes no terminating zero, so p marks the end of the text.
  return ec == std::errc() ? std::string(buf, p) : std::string();
}

}  // namespace cg::online
