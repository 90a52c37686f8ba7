// WeaponsLink.cpp -- the one set of registrations the battle's behaviours read.
#include "battle/WeaponsLink.h"

namespace cg {

WeaponsLink& WeaponsLink::Registry() {
  static WeaponsLink link;
  return link;
}

const WeaponsLink& WeaponsLink::Get() {
  return Registry();
}

}  // namespace cg
