// BattleStats.cpp -- the battle's counters.
#include "battle/BattleStats.h"

#include "battle/AircraftTypes.h"

namespace cg {

// Holds one process-wide set of named counters; a name is created by its first increment, and
// reading an unknown one gives 0 without adding it to the report.
BattleStats& BattleStats::Instance() {
  static BattleStats stats;
  return stats;
}

void BattleStats::Increment(std::string_view counter, int by) {
  auto it = counters_.find(counter);
  // The string key is built only for a new name; lookups work on the view.
  if (it == counters_.end()) it = counters_.emplace(std::string(counter), 0).first;
  it->second += by;
}

int BattleStats::Get(std::string_view counter) const {
  auto it = counters_.find(counter);
  return it == counters_.end() ? 0 : it->second;
}

std::string BattleStats::AircraftCounter(std::string_view aircraftName, std::string_view event) {
  std::string_view code = AircraftCodeOf(aircraftName);
  std::string out = "aircraft.";
  out += code.empty() ? std::string_view("UNKNOWN") : code;
  out += '.';
  out += event;
  return out;
}

}  // namespace cg
