// GameExit.h -- quits the application on Escape (the device's back button).
#pragma once

#include "platform/core/Behaviour.h"

namespace cg {

class GameExit : public Behaviour {
  CG_COMPONENT(GameExit)
 public:
  void AppExit();
  void Update() override;
};

}  // namespace cg
