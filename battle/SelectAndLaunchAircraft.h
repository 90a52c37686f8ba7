// SelectAndLaunchAircraft.h -- on "EnemyTargets": copies an aircraft container template into
// "InProgress" and starts it.
#pragma once

#include <string>

#include "platform/core/Behaviour.h"

namespace cg {

class SelectAndLaunchAircraft : public Behaviour {
  CG_COMPONENT(SelectAndLaunchAircraft)
 public:
  bool canTrackMissiles = false;      // set by the radar with missile tracking
  bool aimToFrameAllTargets = false;  // set while the radar highlights every target

  void CopyAndMoveObjectByName(std::string objectName);
};

}  // namespace cg
