// WeaponPorts.cpp -- telling the three systems on "TurretsSystem" apart.
#include "battle/WeaponPorts.h"

namespace cg {

DefenceSystem* FindDefenceSystem(const GameObject& turrets, SystemKind kind) {
  for (DefenceSystem* system : turrets.GetComponents<DefenceSystem>())
    if (system->Kind() == kind) return system;
  return nullptr;
}

}  // namespace cg
