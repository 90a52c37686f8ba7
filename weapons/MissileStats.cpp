// MissileStats.cpp -- launches and ends of the player's missiles as battle report counters.
#include "weapons/MissileStats.h"

#include "battle/BattleStats.h"

namespace cg {
namespace {
const char* CounterOf(MissileStats::Outcome outcome) {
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
}  // namespace

void MissileStats::CountLaunch() {
  BattleStats::Instance().Increment("missiles.fired");
}
void MissileStats::CountEnd(Outcome outcome) {
  BattleStats::Instance().Increment(CounterOf(outcome));
}
int MissileStats::fired() {
  return BattleStats::Instance().Get("missiles.fired");
}
int MissileStats::hits() {
  return misses(Outcome::Hit);
}
int MissileStats::misses() {
  return misses(Outcome::Lifetime) + misses(Outcome::Ground);
}
int MissileStats::misses(Outcome reason) {
  return BattleStats::Instance().Get(CounterOf(reason));
}

}  // namespace cg
