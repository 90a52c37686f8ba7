// BattleStats.h -- named counters of one battle for the headless report.
//
// Any subsystem may add its own counters ("missiles.fired", "missiles.miss.<reason>", ...);
// the report writes them all, sorted by name. Aircraft counters are kept as
// "aircraft.<CODE>.launched|destroyed|escaped".
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace cg {

class BattleStats {
 public:
  static BattleStats& Instance();

  void Increment(std::string_view counter, int by = 1);
  int Get(std::string_view counter) const;
  const std::map<std::string, int, std::less<>>& counters() const { return counters_; }
  void Reset() { counters_.clear(); }

  // "aircraft.<code>.<event>" for an aircraft object or template name; names without a type
  // code count under "UNKNOWN".
  static std::string AircraftCounter(std::string_view aircraftName, std::string_view event);

 private:
  std::map<std::string, int, std::less<>> counters_;
};

}  // namespace cg
