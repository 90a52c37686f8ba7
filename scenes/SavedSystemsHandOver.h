// SavedSystemsHandOver.h -- until the battle scene has its store: hands the saved battery and
// radar switches (state 2: bought and switched on) to the battle controller before the first
// frame, as the store's first refresh does. Steps aside when a StoreControl is in the scene.
#pragma once

#include "platform/core/Behaviour.h"

namespace cg {

class SavedSystemsHandOver : public Behaviour {
  CG_COMPONENT(SavedSystemsHandOver)
 public:
  void Start() override;
};

}  // namespace cg
