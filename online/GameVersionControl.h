// GameVersionControl.h -- the app's version, read at start and shown as "v1.0.0".
#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/ui/Text.h"

namespace cg {

class GameVersionControl : public Behaviour {
  CG_COMPONENT(GameVersionControl)
 public:
  std::string gameVersion;  // empty until started
  Ref<Text> gameVersionOnScreen;

  void Start() override;
};

}  // namespace cg
