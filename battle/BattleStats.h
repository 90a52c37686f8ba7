// BattleStats.h -- named counters of one battle for the headless report.
//
// Any subsystem may add its own counters ("missiles.fired", "missiles.miss.<reason>", ...);
// the report writes them all, sorted by name. Aircraft counters are kept as
// "aircraft.<CODE>.launched|destroyed|escaped". Besides the counters it keeps the money the
// kills paid and every store purchase, in order.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cg {

// One store purchase or free switch: the page, the line, the level or state after it and the
// money it took.
struct StorePurchase {
  std::string page;  // "Stinger", "Igla", "radar", "HAWK", "S300"
  std::string line;  // "distance", "aiming", "reloading", "upTime", "equip", ...
  int level = 0;
  std::int64_t price = 0;  // $, 0 for a free switch
};

class BattleStats {
 public:
  static BattleStats& Instance();

  void Increment(std::string_view counter, int by = 1);
  int Get(std::string_view counter) const;
  const std::map<std::string, int, std::less<>>& counters() const { return counters_; }
  void Reset() {
    counters_.clear();
    moneyEarned_ = 0;
    purchases_.clear();
  }

  void AddMoneyEarned(std::int64_t dollars) { moneyEarned_ += dollars; }
  std::int64_t moneyEarned() const { return moneyEarned_; }
  void AddPurchase(StorePurchase purchase) { purchases_.push_back(std::move(purchase)); }
  const std::vector<StorePurchase>& purchases() const { return purchases_; }

  // "aircraft.<code>.<event>" for an aircraft object or template name; names without a type
  // code count under "UNKNOWN".
  static std::string AircraftCounter(std::string_view aircraftName, std::string_view event);

 private:
  std::map<std::string, int, std::less<>> counters_;
  std::int64_t moneyEarned_ = 0;
  std::vector<StorePurchase> purchases_;
};

}  // namespace cg
