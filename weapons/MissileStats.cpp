// MissileStats.cpp -- launches and ends of the missiles as battle report counters.
#include "weapons/MissileStats.h"

#include <string>

#include "battle/BattleStats.h"

namespace cg {
namespace {
// Turns an outcome and a family into the name of a battle report counter, then adds to that
// counter or reads it from BattleStats. Counting and reading build the name through the same
// helpers, so a number is read back under the key it was written to, and the class holds no
// numbers itself. Shoulder missiles have a counter for each way of missing, while a battery has
// one for hits and one for every other end.
const char* ShoulderCounter(MissileStats::Outcome outcome) {
  switch (outcome) {
    case MissileStats::Outcome::Hit:
      return "missiles.hit";
    case MissileStats::Outcome::Lifetime:
      return "missiles.miss.lifetime";
    case MissileStats::Outcome::Ground:
      return "missiles.miss.ground";
  }
  return "missiles.miss.unknown";
}

const char* BatteryPrefix(MissileStats::Family family) {
  return family == MissileStats::Family::HAWK ? "batteries.HAWK." : "batteries.S300.";
}

std::string LaunchCounter(MissileStats::Family family) {
  if (family == MissileStats::Family::Shoulder) return "missiles.fired";
  return std::string(BatteryPrefix(family)) + "launched";
}

// Lifetime and Ground fall together for a battery: HAWK with either one gives
// "batteries.HAWK.failures".
std::string EndCounter(MissileStats::Outcome outcome, MissileStats::Family family) {
  if (family == MissileStats::Family::Shoulder) return ShoulderCounter(outcome);
  return std::string(BatteryPrefix(family)) +
         (outcome == MissileStats::Outcome::Hit ? "hits" : "failures");
}
}  // namespace

void MissileStats::CountLaunch(Family family) {
  BattleStats::Instance().Increment(LaunchCounter(family));
}
void MissileStats::CountEnd(Outcome outcome, Family family) {
  BattleStats::Instance().Increment(EndCounter(outcome, family));
}
int MissileStats::fired(Family family) {
  return BattleStats::Instance().Get(LaunchCounter(family));
}
int MissileStats::hits(Family family) {
  return BattleStats::Instance().Get(EndCounter(Outcome::Hit, family));
}
int MissileStats::misses(Family family) {
  // Either way of missing names the battery's single failures counter, so one read is the total.
  // Adding two reads, as is done for the shoulder missiles, would count each failure twice.
  if (family != Family::Shoulder)
    return BattleStats::Instance().Get(EndCounter(Outcome::Lifetime, family));
  return misses(Outcome::Lifetime) + misses(Outcome::Ground);
}
int MissileStats::misses(Outcome reason) {
  return BattleStats::Instance().Get(ShoulderCounter(reason));
}

}  // namespace cg
