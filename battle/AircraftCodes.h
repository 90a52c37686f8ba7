// AircraftCodes.h -- the five aircraft type codes that aircraft object names carry.
#pragma once

#include <array>
#include <string_view>

namespace cg {

inline constexpr std::array<std::string_view, 5> kAircraftCodes = {"MI-8", "KA-52", "MIG-31",
                                                                   "IL-76", "TU-160"};

// The helicopters among them: the HAWK battery's kind of target; the others are aeroplanes.
inline constexpr std::array<std::string_view, 2> kHelicopterCodes = {"MI-8", "KA-52"};

// The first code contained in `name` (case-sensitive), or "" when it holds none.
inline std::string_view AircraftCodeOf(std::string_view name) {
  for (std::string_view code : kAircraftCodes)
    if (name.find(code) != std::string_view::npos) return code;
  return {};
}

inline bool IsHelicopterCode(std::string_view code) {
  for (std::string_view helicopter : kHelicopterCodes)
    if (code == helicopter) return true;
  return false;
}

}  // namespace cg
