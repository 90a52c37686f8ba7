// CurrentAirCruftsState.cpp -- rebuilds the in-flight list at most every 10 frames after changes.
#include "battle/CurrentAirCruftsState.h"

#include <algorithm>

#include "battle/ObjectParams.h"
#include "battle/TrajectoryCreator.h"
#include "platform/core/World.h"

namespace cg {

// Mirrors this object's children into parallel arrays, so readers can scan a flat list. Whoever
// changes the children raises changeCount; Update notices that it differs from enemyChanged and
// calls Rebuild, which refills the entries and records the count as handled. Start has to size the
// arrays first, since Rebuild only writes within their length.
CG_REFLECT(CurrentAirCruftsState, CG_FIELD(changeCount), CG_FIELD(targetsNum),
           CG_FIELD(maxTargetNum), CG_FIELD(targetArray), CG_FIELD(trajectoryCreator),
           CG_FIELD(defaultThreshold), CG_FIELD(initialAngleThresholds), CG_FIELD(enemyChanged),
           CG_FIELD(frameCounter), CG_OP(Rebuild))

void CurrentAirCruftsState::Start() {
  std::size_t n = static_cast<std::size_t>(std::max(maxTargetNum, 0));
  targetArray.assign(n, Ref<GameObject>());
  trajectoryCreator.assign(n, Ref<TrajectoryCreator>());
  initialAngleThresholds.assign(n, 0.0f);
}

void CurrentAirCruftsState::Update() {
  if (Time::timeScale() == 0.0f) return;
  // Changes between two checks share one rebuild: after the check at counter 0, five launches wait
  // for counter 10 and cost a single pass.
  if (frameCounter % 10 == 0 && changeCount != enemyChanged) Rebuild();
  ++frameCounter;
}

void CurrentAirCruftsState::Rebuild() {
  const GameObject& self = gameObject();
  int capacity = static_cast<int>(
      std::min({targetArray.size(), trajectoryCreator.size(), initialAngleThresholds.size()}));
  // Children beyond the smallest of these limits are left out of the list.
  targetsNum = std::min({maxTargetNum, capacity, static_cast<int>(self.childCount())});
  enemyChanged = changeCount;
  positions_.ListChanged();
  for (int i = 0; i < targetsNum; ++i) {
    const std::size_t k = static_cast<std::size_t>(i);
    GameObject* child = self.GetChild(k);
    // Cleared first, so a child without a matching sphere object leaves an empty entry instead of
    // the previous aircraft's.
    targetArray[k].reset();
    trajectoryCreator[k].reset();
    if (auto* params = child->GetComponent<ObjectParams>()) {
      initialAngleThresholds[k] = params->SphereInerpretationSize;
      for (const auto& grandChild : child->children()) {
        if (grandChild->name() != params->ObjectWithSphereName) continue;
        targetArray[k] = Ref<GameObject>(grandChild.get());
        trajectoryCreator[k] =
            Ref<TrajectoryCreator>(grandChild->GetComponent<TrajectoryCreator>());
        break;
      }
    } else {
      // The entry still takes up its index, which keeps the arrays in step with the child order.
      initialAngleThresholds[k] = defaultThreshold;
    }
  }
}

}  // namespace cg
