// TargetPositions.h -- the world positions of the listed aircraft, packed for the scans that read
// every one of them (each homing missile's seeker, each frame).
//
// Entry i stands for targetArray[i] of the list and holds what its transform().position() reads
// now: each listed transform raises a flag of this table when its world values go stale
// (Transform::WatchWorldChange), and Refresh reads a raised entry again through its object.
// Which object an entry stands for is checked against the list when the list says it rebuilt,
// when its length or storage changes, and on the first Refresh of every frame. An entry whose
// object is gone keeps its last position: a reader tests the Ref of every target it picks, so a
// target destroyed earlier in the frame reads empty there and is never chosen. The sanitizer
// build checks every entry against its object on each Refresh.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/GameObject.h"

namespace cg {

class TargetPositions {
 public:
  TargetPositions() = default;
  // A copy watches nothing: it fills itself on its first Refresh.
  TargetPositions(const TargetPositions&) {}
  TargetPositions& operator=(const TargetPositions&) {
    Forget();
    return *this;
  }
  ~TargetPositions() { Forget(); }

  // Brings the first `count` entries up to date with `targets` (count <= targets.size()).
  void Refresh(const std::vector<Ref<GameObject>>& targets, int count);
  // The list was rebuilt: entries are matched with their objects again on the next Refresh.
  void ListChanged() { checkedFrame_ = -1; }

  // World positions of entries [0, count) after Refresh, by coordinate so a scan over them runs
  // in vector registers; an empty or destroyed target's entry is stale.
  const float* xs() const { return xs_.data(); }
  const float* ys() const { return ys_.data(); }
  const float* zs() const { return zs_.data(); }
  Vector3 Position(int i) const {
    const std::size_t k = static_cast<std::size_t>(i);
    return {xs_[k], ys_[k], zs_[k]};
  }

 private:
  enum State : std::uint8_t {
    kFresh = 0,      // as its transform reads now; the transform sets the byte to kStale
    kStale = 1,      // read it again
    kUnwatched = 2,  // another table watches it, or it has no parent: read on every Refresh
    kGone = 3,       // no object: readers skip it through its Ref
  };
  void Match(const std::vector<Ref<GameObject>>& targets, int count);
  void Watch(std::size_t i, const Ref<GameObject>& target);
  void Unwatch(std::size_t i);
  void Forget();
#ifdef CG_CHECK_TRANSFORM_CACHE
  void Check(const std::vector<Ref<GameObject>>& targets, int count) const;
#endif

  std::vector<Ref<GameObject>> objects_;  // what each entry stands for
  std::vector<float> xs_, ys_, zs_;
  // Transforms hold pointers into it: allocated once per capacity, never moved while watched.
  std::unique_ptr<std::uint8_t[]> states_;
  std::size_t capacity_ = 0;
  int count_ = 0;
  const Ref<GameObject>* storage_ = nullptr;  // the list's array when last matched
  std::int64_t checkedFrame_ = -1;
  std::vector<std::size_t> changed_;  // entries Match watches anew (kept to spare allocations)
};

}  // namespace cg
