// CurrentAirCruftsState.h -- the list of aircraft in flight that every weapon and sight searches.
//
// Only the first targetsNum entries of the three parallel arrays are valid; any entry may be
// empty or point at an aircraft removed since the last rebuild, and readers skip those.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "battle/TargetPositions.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace cg {

class TrajectoryCreator;

class CurrentAirCruftsState : public Behaviour {
  CG_COMPONENT(CurrentAirCruftsState)
 public:
  std::int64_t changeCount = 0;  // bumped by every launch and every end of flight
  int targetsNum = 0;
  int maxTargetNum = 1500;
  std::vector<Ref<GameObject>> targetArray;
  std::vector<Ref<TrajectoryCreator>> trajectoryCreator;
  float defaultThreshold = 1.0f;
  std::vector<float> initialAngleThresholds;
  std::int64_t enemyChanged = 0;
  std::int64_t frameCounter = 0;

  void Rebuild();
  // How many entries readers scan: the first targetsNum, as far as the array reaches.
  int ScanCount() const {
    return std::max(0, std::min(targetsNum, static_cast<int>(targetArray.size())));
  }
  // The world positions of the first ScanCount() targets as their transforms read now; the
  // entry of an empty or destroyed target is stale, so readers test its Ref before using it.
  const TargetPositions& TargetPositionsNow() {
    positions_.Refresh(targetArray, ScanCount());
    return positions_;
  }

  void Start() override;
  void Update() override;

 private:
  TargetPositions positions_;
};

}  // namespace cg
