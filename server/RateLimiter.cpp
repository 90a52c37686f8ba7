// RateLimiter.cpp -- token buckets; full buckets are dropped when the table grows large.
#include "server/RateLimiter.h"

#include <algorithm>

namespace cg::server {

bool RateLimiter::Allow(const std::string& key, Clock::time_point now) {
  if (perMinute_ == 0) return true;
  const double capacity = perMinute_;
  const double perSecond = capacity / 60.0;
  std::lock_guard lock(mutex_);
  auto refill = [&](Bucket& b) {
    double seconds = std::chrono::duration<double>(now - b.last).count();
    // With 30 a minute, half a token returns each second, so an emptied bucket admits its next
    // request after two seconds; the cap stops idle time from adding up.
    b.tokens = std::min(capacity, b.tokens + std::max(0.0, seconds) * perSecond);
    b.last = now;
  };
  if (buckets_.size() > kPruneAbove) {
    std::erase_if(buckets_, [&](const auto& entry) {
      // A full bucket equals the one a new key starts with, so dropping it loses nothing. The
      // refill works on a copy.
      Bucket b = entry.second;
      refill(b);
      return b.tokens >= capacity;
    });
  }
  auto [it, added] = buckets_.try_emplace(key, Bucket{capacity, now});
  if (!added) refill(it->second);
  if (it->second.tokens < 1.0) return false;
  it->second.tokens -= 1.0;
  return true;
}

}  // namespace cg::server
