// MissileStats.h -- how the missiles ended, counted in the battle report.
//
// The player's missiles: "missiles.fired", "missiles.hit", "missiles.miss.lifetime" (burnt out
// after its lifetime) and "missiles.miss.ground" (flew into the ground). The batteries':
// "batteries.HAWK.launched|hits|failures" and the same under "batteries.S300".
#pragma once

namespace cg {

class MissileStats {
 public:
  enum class Outcome { Hit, Lifetime, Ground };
  enum class Family { Shoulder, HAWK, S300 };

  static void CountLaunch(Family family = Family::Shoulder);
  static void CountEnd(Outcome outcome, Family family = Family::Shoulder);

  static int fired(Family family = Family::Shoulder);
  static int hits(Family family = Family::Shoulder);
  static int misses(Family family = Family::Shoulder);  // every end that was not a hit
  static int misses(Outcome reason);                    // of the player's missiles
};

}  // namespace cg
