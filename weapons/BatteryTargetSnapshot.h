// BatteryTargetSnapshot.h -- what both batteries do with the target list: copy it, sort it
// by world z with the empty entries first, and pick the first aircraft of the right kind in
// range that nothing aims at yet.
#pragma once

#include <string>
#include <vector>

#include "platform/core/GameObject.h"

namespace cg {

class CurrentAirCruftsState;
class TrajectoryCreator;

namespace BatteryTargetSnapshot {

// The first `targetsNum` entries of the list, sorted together by the target's world z,
// ascending; empty entries first, in their original order.
void Take(const CurrentAirCruftsState* list, std::vector<Ref<GameObject>>* targets,
          std::vector<Ref<TrajectoryCreator>>* paths);

// The first entry named in `names`, neither hit nor aimed at, at a distance from `from` within
// [minDistance, maxDistance]; -1 when none.
int Choose(const std::vector<Ref<GameObject>>& targets,
           const std::vector<Ref<TrajectoryCreator>>& paths, const std::vector<std::string>& names,
           Vector3 from, float minDistance, float maxDistance);

// Choose, then the battery's count on the choice: one more missile aimed at it, of a battery
// (aiminType 2). False, with both left empty, when nothing qualifies.
bool ChooseAndCount(const std::vector<Ref<GameObject>>& targets,
                    const std::vector<Ref<TrajectoryCreator>>& paths,
                    const std::vector<std::string>& names, Vector3 from, float minDistance,
                    float maxDistance, Ref<GameObject>* target, Ref<TrajectoryCreator>* path);

}  // namespace BatteryTargetSnapshot
}  // namespace cg
