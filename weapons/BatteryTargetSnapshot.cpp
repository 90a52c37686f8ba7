// BatteryTargetSnapshot.cpp -- the batteries' sorted copy of the target list and their choice.
#include "weapons/BatteryTargetSnapshot.h"

#include <algorithm>
#include <numeric>

#include "battle/CurrentAirCruftsState.h"
#include "battle/TrajectoryCreator.h"

namespace cg {
namespace BatteryTargetSnapshot {

// Copies the target list into two matching arrays sorted by world z, then picks from them the
// first aircraft a battery may shoot at. Take fixes the order once, while Choose reads names, hit
// flags, aim counts and positions afresh on each call. ChooseAndCount also marks the aircraft as
// aimed at, which keeps later choices off it until its count drops back to zero.
void Take(const CurrentAirCruftsState* list, std::vector<Ref<GameObject>>* targets,
          std::vector<Ref<TrajectoryCreator>>* paths) {
  targets->clear();
  paths->clear();
  if (!list) return;
  // Bounded by the array's real size; a negative count copies nothing.
  int count = std::min<int>(list->targetsNum, static_cast<int>(list->targetArray.size()));
  struct Entry {
    GameObject* target;
    TrajectoryCreator* path;
    float z;
  };
  std::vector<Entry> entries;
  entries.reserve(static_cast<std::size_t>(std::max(count, 0)));
  for (int i = 0; i < count; ++i) {
    GameObject* t = list->targetArray[static_cast<std::size_t>(i)].get();
    // The path array may be shorter than the target array, and a target without a path is kept
    // here but passed over by Choose.
    TrajectoryCreator* p = i < static_cast<int>(list->trajectoryCreator.size())
                               ? list->trajectoryCreator[static_cast<std::size_t>(i)].get()
                               : nullptr;
    entries.push_back({t, p, t ? t->transform().position().z : 0.0f});
  }
  // Two empty entries compare as equal, which keeps the ordering valid and their order unchanged.
  // For example z 30, empty, z 10 becomes empty, 10, 30.
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (!a.target || !b.target) return !a.target && b.target;
    return a.z < b.z;
  });
  targets->reserve(entries.size());
  paths->reserve(entries.size());
  for (const Entry& e : entries) {
    targets->push_back(Ref<GameObject>(e.target));
    paths->push_back(Ref<TrajectoryCreator>(e.path));
  }
}

// The answer is the first match in array order, not the nearest: with z 10 at distance 900 and z
// 30 at distance 400, both in range, the first wins. Both distance limits are inclusive.
int Choose(const std::vector<Ref<GameObject>>& targets,
           const std::vector<Ref<TrajectoryCreator>>& paths, const std::vector<std::string>& names,
           Vector3 from, float minDistance, float maxDistance) {
  for (std::size_t i = 0; i < targets.size(); ++i) {
    GameObject* target = targets[i].get();
    TrajectoryCreator* path = i < paths.size() ? paths[i].get() : nullptr;
    if (!target || !path) continue;
    if (std::find(names.begin(), names.end(), target->name()) == names.end()) continue;
    if (path->hitedFlag || path->aimingMissileNum > 0) continue;
    float distance = Vector3::Distance(from, target->transform().position());
    if (distance < minDistance || distance > maxDistance) continue;
    return static_cast<int>(i);
  }
  return -1;
}

bool ChooseAndCount(const std::vector<Ref<GameObject>>& targets,
                    const std::vector<Ref<TrajectoryCreator>>& paths,
                    const std::vector<std::string>& names, Vector3 from, float minDistance,
                    float maxDistance, Ref<GameObject>* target, Ref<TrajectoryCreator>* path) {
  int i = Choose(targets, paths, names, from, minDistance, maxDistance);
  if (i < 0) {
    target->reset();
    path->reset();
    return false;
  }
  *target = targets[static_cast<std::size_t>(i)];
  *path = paths[static_cast<std::size_t>(i)];
  (*path)->aimingMissileNum += 1;
  (*path)->aiminType = 2;
  return true;
}

}  // namespace BatteryTargetSnapshot
}  // namespace cg
