// RankIndex.h -- the in-memory order-statistic index of the embedded store: every player's
// rank in O(log n), the top rows in O(k), without walking the players above.
#pragma once

#include <cstdint>
#include <ext/pb_ds/assoc_container.hpp>
#include <ext/pb_ds/tree_policy.hpp>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "server/PlayerStore.h"

namespace cg::server {

class RankIndex {
 public:
  // `seq` is the registration order: among equal scores the smaller one ranks first.
  void Insert(std::int32_t id, std::int64_t seq, double score, std::string username);
  void SetScore(std::int32_t id, double score);
  void Clear();
  std::size_t Size() const { return players_.size(); }

  // Rank counted from 1, or nothing for an unknown number.
  std::optional<std::int64_t> Rank(std::int32_t id) const;
  std::optional<std::vector<RankedPlayer>> Leaderboard(std::int32_t id, std::size_t top) const;

 private:
  struct Key {
    double score;
    std::int64_t seq;
    std::int32_t id;
  };
  struct Before {
    bool operator()(const Key& a, const Key& b) const {
      if (a.score != b.score) return a.score > b.score;
      return a.seq < b.seq;
    }
  };
  struct Entry {
    double score;
    std::int64_t seq;
    std::string username;
  };
  using Tree = __gnu_pbds::tree<Key, __gnu_pbds::null_type, Before, __gnu_pbds::rb_tree_tag,
                                __gnu_pbds::tree_order_statistics_node_update>;

  Tree order_;
  std::unordered_map<std::int32_t, Entry> players_;
};

}  // namespace cg::server
