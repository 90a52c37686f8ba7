// MissileStats.h -- how the player's missiles ended, counted in the battle report.
//
// Counters: "missiles.fired", "missiles.hit", "missiles.miss.lifetime" (burnt out after its
// lifetime) and "missiles.miss.ground" (flew into the ground).
#pragma once

namespace cg {

class MissileStats {
 public:
  enum class Outcome { Hit, Lifetime, Ground };

  static void CountLaunch();
  static void CountEnd(Outcome outcome);

  static int fired();
  static int hits();
  static int misses();  // every end that was not a hit
  static int misses(Outcome reason);
};

}  // namespace cg
