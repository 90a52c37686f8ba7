// TargetPositions.cpp -- keeps the packed positions in step with the list and its transforms.
#include "battle/TargetPositions.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace cg {

void TargetPositions::Refresh(const std::vector<Ref<GameObject>>& targets, int count) {
  const std::int64_t frame = Time::frameCount();
  if (frame != checkedFrame_ || count != count_ || targets.data() != storage_) {
    Match(targets, count);
    checkedFrame_ = frame;
  }
  std::uint8_t* states = states_.get();
  for (int i = 0; i < count; ++i) {
    // Most entries are fresh: step over eight at a time.
    if (i + 8 <= count) {
      std::uint64_t eight = 0;
      std::memcpy(&eight, states + i, sizeof eight);
      if (eight == 0) {
        i += 7;
        continue;
      }
    }
    const std::uint8_t state = states[i];
    if (state == kFresh || state == kGone) continue;
    const std::size_t k = static_cast<std::size_t>(i);
    GameObject* target = objects_[k].get();
    if (!target) {
      Unwatch(k);
      states[i] = kGone;
      continue;
    }
    Transform& t = target->transform();
    // A transform without a parent hands out its local value and keeps nothing, so it would
    // never raise the flag: read it every time.
    if (state == kStale && !t.parent()) {
      Unwatch(k);
      states[i] = kUnwatched;
    }
    const Vector3 at = t.position();
    xs_[k] = at.x, ys_[k] = at.y, zs_[k] = at.z;
    if (states[i] == kStale) states[i] = kFresh;
  }
#ifdef CG_CHECK_TRANSFORM_CACHE
  Check(targets, count);
#endif
}

void TargetPositions::Match(const std::vector<Ref<GameObject>>& targets, int count) {
  const std::size_t n = static_cast<std::size_t>(count);
  if (n > capacity_) {
    // The flags move: let go of every transform and watch the new array from scratch.
    Forget();
    capacity_ = n;
    states_ = std::make_unique<std::uint8_t[]>(n);
    objects_.assign(n, Ref<GameObject>());
    xs_.assign(n, 0.0f);
    ys_.assign(n, 0.0f);
    zs_.assign(n, 0.0f);
    for (std::size_t i = 0; i < n; ++i)
      states_[i] = kGone;
  }
  // Let go of every entry that changed before watching anew, so an aircraft that moved to
  // another entry is not left unwatched by its old one.
  const std::size_t old = static_cast<std::size_t>(count_);
  std::vector<std::size_t>& changed = changed_;
  changed.clear();
  for (std::size_t i = 0; i < std::max(n, old); ++i) {
    // An unwatched entry tries again: the other watcher may have let go since.
    const bool same = i < n && i < old && objects_[i] == targets[i] &&
                      (targets[i] ? states_[i] != kUnwatched : states_[i] == kGone);
    if (same) continue;
    Unwatch(i);
    objects_[i].reset();
    states_[i] = kGone;
    if (i < n) changed.push_back(i);
  }
  for (std::size_t i : changed)
    Watch(i, targets[i]);
  count_ = count;
  storage_ = targets.data();
}

void TargetPositions::Watch(std::size_t i, const Ref<GameObject>& target) {
  objects_[i] = target;
  GameObject* object = target.get();
  if (!object) {
    states_[i] = kGone;
    return;
  }
  Transform& t = object->transform();
  if (!t.worldChangeFlag() && t.parent()) {
    t.WatchWorldChange(&states_[i]);
    states_[i] = kStale;
  } else {
    states_[i] = kUnwatched;
  }
}

void TargetPositions::Unwatch(std::size_t i) {
  if (GameObject* object = objects_[i].get())
    if (object->transform().worldChangeFlag() == &states_[i])
      object->transform().WatchWorldChange(nullptr);
}

void TargetPositions::Forget() {
  for (std::size_t i = 0; i < capacity_; ++i) {
    Unwatch(i);
    objects_[i].reset();
    states_[i] = kGone;
  }
  count_ = 0;
  storage_ = nullptr;
  checkedFrame_ = -1;
}

#ifdef CG_CHECK_TRANSFORM_CACHE
void TargetPositions::Check(const std::vector<Ref<GameObject>>& targets, int count) const {
  for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
    GameObject* target = targets[i].get();
    if (objects_[i].get() != target) {
      Log::Error("Target " + std::to_string(i) +
                 " of the list was replaced in the frame without ListChanged()");
      std::abort();
    }
    if (!target) continue;
    const Vector3 now = target->transform().position();
    const Vector3 kept = Position(static_cast<int>(i));
    if (std::memcmp(&now, &kept, sizeof now) != 0) {
      Log::Error("The packed position of " + target->path() + " is stale");
      std::abort();
    }
  }
}
#endif

}  // namespace cg
