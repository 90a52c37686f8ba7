// Limits.h -- the token buckets every limit of the server counts in, and where they live: in
// this process (`LocalLimits`), or in the database that several servers share, so a limit
// holds across all of them (`PostgresLimits`, with a local copy for the network threads).
//
// A bucket holds up to `capacity` tokens and refills continuously at `perSecond`; a request
// that finds no token is refused. A bucket may go below zero (several servers took its last
// token at once): it then stays empty until it has refilled past one again, so over time no
// more pass than the rule allows, however many servers share it.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace cg::server {

struct LimitRule {
  double capacity = 0.0;
  double perSecond = 0.0;
};

struct LimitBucket {
  std::string key;  // unique per bucket, such as "rate /store 1.2.3.4"
  LimitRule rule;
};

class LimitStore {
 public:
  virtual ~LimitStore() = default;
  // Takes one token from each bucket that holds one (each on its own) and says which it took.
  // Exact across every server that shares the buckets; may wait on the database, so call it
  // from a store thread. The keys of one call are distinct.
  virtual std::vector<bool> Take(const std::vector<LimitBucket>& buckets) = 0;
  // The same from what this server knows, at once; the other servers learn of it soon after.
  virtual std::vector<bool> TakeNear(const std::vector<LimitBucket>& buckets) = 0;
  // Whether a bucket holds a token, as this server knows it; at once.
  virtual bool Holds(const LimitBucket& bucket) = 0;
  // Gives back a token taken with Take (a guess that was right); exact, may wait.
  virtual void GiveBack(const std::vector<LimitBucket>& buckets) = 0;
  // Takes a token from each bucket whether it holds one or not (below zero, the bucket stays
  // empty the longer); at once, the others learn of it soon after.
  virtual void Charge(const std::vector<LimitBucket>& buckets) = 0;
};

// Buckets in this process's memory, in shards so that threads rarely meet. Buckets that are
// full again are forgotten once there are many.
class LocalLimits : public LimitStore {
 public:
  using Clock = std::chrono::steady_clock;

  // `copyOfShared`: a copy of buckets that live elsewhere; it keeps what changed here until
  // TakeChanges hands it on.
  explicit LocalLimits(bool copyOfShared = false) : copyOfShared_(copyOfShared) {}

  std::vector<bool> Take(const std::vector<LimitBucket>& buckets) override;
  std::vector<bool> TakeNear(const std::vector<LimitBucket>& buckets) override;
  bool Holds(const LimitBucket& bucket) override;
  void Charge(const std::vector<LimitBucket>& buckets) override;
  void GiveBack(const std::vector<LimitBucket>& buckets) override;

  bool TakeAt(const LimitBucket& bucket, Clock::time_point now);
  // Adds `delta` tokens (a charge: -1, a give-back: +1), up to the capacity.
  void AddAt(const LimitBucket& bucket, double delta, Clock::time_point now);

  // For a copy of shared buckets: what changed here since the last call (taken: negative),
  // per key, with the bucket's rule; the changes are cleared.
  struct Change {
    LimitBucket bucket;
    double delta = 0.0;
  };
  std::vector<Change> TakeChanges();
  // Changes that could not be handed on, kept for the next time.
  void KeepChanges(const std::vector<Change>& changes);
  // The shared store says a bucket holds `tokens` now: that, plus what changed here since.
  void Learn(const LimitBucket& bucket, double tokens, Clock::time_point now = Clock::now());

 private:
  struct Bucket {
    double tokens = 0.0;
    Clock::time_point last;
    LimitRule rule;
    double unsent = 0.0;  // changes here the shared store has not been told of
  };
  struct Shard {
    std::mutex mutex;
    std::unordered_map<std::string, Bucket> buckets;
    // Full buckets are forgotten when there are this many: twice what the last sweep left, so
    // buckets that cannot be forgotten cost a sweep only as often as their number doubles.
    std::size_t sweepAt = kForgetAbove;
  };
  static constexpr std::size_t kShards = 16;
  static constexpr std::size_t kForgetAbove = 20000;  // per shard

  Shard& ShardOf(const std::string& key);
  // The bucket, refilled to `now`; created full.
  Bucket& Refilled(Shard& s, const LimitBucket& b, Clock::time_point now);

  const bool copyOfShared_;
  std::array<Shard, kShards> shards_;
};

}  // namespace cg::server
