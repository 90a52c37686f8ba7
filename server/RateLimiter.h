// RateLimiter.h -- requests per minute per client address and route: a token bucket that holds
// a minute's allowance and refills continuously.
#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace cg::server {

class RateLimiter {
 public:
  using Clock = std::chrono::steady_clock;

  // `perMinute` 0 turns limiting off.
  explicit RateLimiter(std::uint32_t perMinute) : perMinute_(perMinute) {}

  // True when the request may go ahead; counts it.
  bool Allow(const std::string& key, Clock::time_point now = Clock::now());

 private:
  struct Bucket {
    double tokens;
    Clock::time_point last;
  };
  static constexpr std::size_t kPruneAbove = 100000;

  std::uint32_t perMinute_;
  std::mutex mutex_;
  std::unordered_map<std::string, Bucket> buckets_;
};

}  // namespace cg::server
