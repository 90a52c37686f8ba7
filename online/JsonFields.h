// JsonFields.h -- lenient reads of the server's JSON records: a missing or mistyped key gives
// the field's default, as the game's record reader does, and numbers become int32 safely.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace cg::online {

// The number under `key` (also a number written as a text), or nullopt.
std::optional<double> NumberAt(const nlohmann::json& object, std::string_view key);
double NumberOr(const nlohmann::json& object, std::string_view key, double fallback);
// The text under `key`; a number is written in its shortest decimal form; otherwise fallback.
std::string TextOr(const nlohmann::json& object, std::string_view key,
                   const std::string& fallback = "");

// Drops the fraction, saturating at the int32 limits (NaN gives 0): a server's 12.9 shows 12,
// and no number it sends can overflow.
std::int32_t TruncToInt32(double value);
// Nearest whole number, ties to even; nullopt when not finite or outside int32.
std::optional<std::int32_t> RoundToInt32(double value);
// A double in its shortest decimal text ("12", "12.5", "1e+21").
std::string ShortestText(double value);

}  // namespace cg::online
