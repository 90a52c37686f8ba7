// Limits.cpp -- the local buckets.
#include "server/Limits.h"

#include <algorithm>
#include <functional>

namespace cg::server {

// Counts tokens in memory, with the buckets spread by key hash over sixteen shards that each have
// their own mutex. A take, charge or check locks one shard, brings the bucket up to the present
// through Refilled, then reads or changes its tokens. In a copy of shared buckets, takes and adds
// are also summed in unsent: TakeChanges drains the sums, KeepChanges puts them back, and Learn
// lays them over the count it is given.
LocalLimits::Shard& LocalLimits::ShardOf(const std::string& key) {
  return shards_[std::hash<std::string>{}(key) % kShards];
}

// The caller holds the shard's mutex as long as it uses the returned reference, since a later
// sweep may erase the entry.
LocalLimits::Bucket& LocalLimits::Refilled(Shard& s, const LimitBucket& b, Clock::time_point now) {
  if (s.buckets.size() > s.sweepAt) {
    std::erase_if(s.buckets, [&](const auto& entry) {
      const Bucket& x = entry.second;
      double seconds = std::chrono::duration<double>(now - x.last).count();
      // A bucket that would be full by now equals a newly created one, so forgetting it loses
      // nothing. With unsent changes it must stay, or they would never be handed on.
      return x.unsent == 0.0 &&
             x.tokens + std::max(0.0, seconds) * x.rule.perSecond >= x.rule.capacity;
    });
    // If 30000 buckets survive, the next sweep waits until there are more than 60000; if 5000
    // survive, the floor of 20000 applies.
    s.sweepAt = std::max(kForgetAbove, 2 * s.buckets.size());
  }
  auto [it, added] = s.buckets.try_emplace(b.key);
  Bucket& x = it->second;
  if (added) {
    x.tokens = b.rule.capacity;
  } else {
    double seconds = std::chrono::duration<double>(now - x.last).count();
    // With capacity 10 and 2 per second, 3 tokens become 7 after two seconds and 10, not 13, after
    // five. Callers read the clock before locking, so now can precede last; the clamp keeps that
    // from removing tokens.
    x.tokens = std::min(b.rule.capacity, x.tokens + std::max(0.0, seconds) * b.rule.perSecond);
  }
  x.last = now;
  x.rule = b.rule;
  return x;
}

bool LocalLimits::TakeAt(const LimitBucket& b, Clock::time_point now) {
  if (b.rule.capacity <= 0.0) return true;  // no limit
  Shard& s = ShardOf(b.key);
  std::lock_guard lock(s.mutex);
  Bucket& x = Refilled(s, b, now);
  if (x.tokens < 1.0) return false;
  x.tokens -= 1.0;
  if (copyOfShared_) x.unsent -= 1.0;
  return true;
}

void LocalLimits::AddAt(const LimitBucket& b, double delta, Clock::time_point now) {
  if (b.rule.capacity <= 0.0) return;
  Shard& s = ShardOf(b.key);
  std::lock_guard lock(s.mutex);
  Bucket& x = Refilled(s, b, now);
  x.tokens = std::min(b.rule.capacity, x.tokens + delta);
  if (copyOfShared_) x.unsent += delta;
}

std::vector<bool> LocalLimits::Take(const std::vector<LimitBucket>& buckets) {
  return TakeNear(buckets);
}

std::vector<bool> LocalLimits::TakeNear(const std::vector<LimitBucket>& buckets) {
  auto now = Clock::now();
  std::vector<bool> taken;
  taken.reserve(buckets.size());
  for (const LimitBucket& b : buckets)
    taken.push_back(TakeAt(b, now));
  return taken;
}

bool LocalLimits::Holds(const LimitBucket& b) {
  if (b.rule.capacity <= 0.0) return true;
  Shard& s = ShardOf(b.key);
  std::lock_guard lock(s.mutex);
  return Refilled(s, b, Clock::now()).tokens >= 1.0;
}

void LocalLimits::Charge(const std::vector<LimitBucket>& buckets) {
  auto now = Clock::now();
  for (const LimitBucket& b : buckets)
    AddAt(b, -1.0, now);
}

void LocalLimits::GiveBack(const std::vector<LimitBucket>& buckets) {
  auto now = Clock::now();
  for (const LimitBucket& b : buckets)
    AddAt(b, 1.0, now);
}

std::vector<LocalLimits::Change> LocalLimits::TakeChanges() {
  std::vector<Change> changes;
  for (Shard& s : shards_) {
    std::lock_guard lock(s.mutex);
    for (auto& [key, x] : s.buckets) {
      if (x.unsent == 0.0) continue;
      changes.push_back({LimitBucket{key, x.rule}, x.unsent});
      x.unsent = 0.0;
    }
  }
  return changes;
}

void LocalLimits::KeepChanges(const std::vector<Change>& changes) {
  auto now = Clock::now();
  for (const Change& c : changes) {
    Shard& s = ShardOf(c.bucket.key);
    std::lock_guard lock(s.mutex);
    // Added, not assigned, because new changes may have gathered since TakeChanges. The tokens
    // stay as they are: they were adjusted when the change was first made.
    Refilled(s, c.bucket, now).unsent += c.delta;
  }
}

void LocalLimits::Learn(const LimitBucket& b, double tokens, Clock::time_point now) {
  if (b.rule.capacity <= 0.0) return;
  Shard& s = ShardOf(b.key);
  std::lock_guard lock(s.mutex);
  Bucket& x = Refilled(s, b, now);
  // If the store says 5 and two takes here are still unsent, the bucket holds 3.
  x.tokens = std::min(b.rule.capacity, tokens + x.unsent);
}

}  // namespace cg::server
