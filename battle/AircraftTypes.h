// AircraftTypes.h -- the five enemy aircraft types: every name and flag the game keys on a type,
// in one table that the battle, the score display, the report and the scene builders read.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace cg {

// In the table's order: the kind indexes kAircraftTypes.
enum class AircraftKind { Mi8, Ka52, Mig31, Il76, Tu160 };

struct AircraftType {
  AircraftKind kind;
  std::string_view code;        // carried by aircraft object names; report and counter key
  std::string_view container;   // the template object under "EnemyTargets"
  std::string_view typeClass;   // the type behaviour's class
  std::string_view parts;       // the model's parts object under the aircraft
  std::string_view scoreCell;   // the score cell object under "ScoreCells"
  std::string_view caption;     // the score cell's caption
  std::string_view silhouette;  // the HUD sprite of the score cell
  bool helicopter;              // the HAWK battery's kind of target; the others are aeroplanes
  // The wave director adds the Mi-8 from the start; every other type waits, its cell locked,
  // for its level band.
  bool startsLocked;
};

// clang-format off
inline constexpr std::array<AircraftType, 5> kAircraftTypes = {{
    {AircraftKind::Mi8,   "MI-8",   "Mi-8_Conteiner",   "MI8Control",   "Mi-8_Parts",   "MI8_Score",   "Mi-8",   "hud/silhouette-mi8",   true,  false},
    {AircraftKind::Ka52,  "KA-52",  "Ka-52_Conteiner",  "KA52Control",  "KA-52_Parts",  "KA52_Score",  "Ka-52",  "hud/silhouette-ka52",  true,  true},
    {AircraftKind::Mig31, "MIG-31", "Mig-31_Conteiner", "MIG31Control", "MIG-31_Parts", "MIG31_Score", "MiG-31", "hud/silhouette-mig31", false, true},
    {AircraftKind::Il76,  "IL-76",  "Il-76_Conteiner",  "IL76Control",  "IL-76_Parts",  "IL76_Score",  "Il-76",  "hud/silhouette-il76",  false, true},
    {AircraftKind::Tu160, "TU-160", "Tu-160_Conteiner", "TU160Control", "TU-160_Parts", "TU160_Score", "Tu-160", "hud/silhouette-tu160", false, true},
}};
// clang-format on

constexpr bool KindsInTableOrder() {
  for (std::size_t i = 0; i < kAircraftTypes.size(); ++i)
    if (static_cast<std::size_t>(kAircraftTypes[i].kind) != i) return false;
  return true;
}
static_assert(KindsInTableOrder(), "AircraftKind indexes kAircraftTypes");

constexpr const AircraftType& AircraftTypeOf(AircraftKind kind) {
  return kAircraftTypes[static_cast<std::size_t>(kind)];
}

// The index of the first type whose code `name` contains (case-sensitive), if any.
constexpr std::optional<std::size_t> AircraftIndexOf(std::string_view name) {
  for (std::size_t i = 0; i < kAircraftTypes.size(); ++i)
    if (name.find(kAircraftTypes[i].code) != std::string_view::npos) return i;
  return std::nullopt;
}

// The first code contained in `name`, or "" when it holds none.
constexpr std::string_view AircraftCodeOf(std::string_view name) {
  const std::optional<std::size_t> i = AircraftIndexOf(name);
  return i ? kAircraftTypes[*i].code : std::string_view{};
}

constexpr bool IsHelicopterCode(std::string_view code) {
  for (const AircraftType& type : kAircraftTypes)
    if (code == type.code) return type.helicopter;
  return false;
}

}  // namespace cg
