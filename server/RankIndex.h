// RankIndex.h -- the in-memory order-statistic index of the players: every player's rank in
// O(log n), the top rows in O(k), without walking the players above. Each server keeps one,
// built from its store at start and kept in step with every committed write (its own, and with
// PostgreSQL those of the other servers, which it hears of).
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
  // A million players: never copied by accident (the tree would be copied whole).
  RankIndex() = default;
  RankIndex(const RankIndex&) = delete;
  RankIndex& operator=(const RankIndex&) = delete;

  // A player as committed: `seq` is the registration order (among equal scores the smaller
  // ranks first), `rev` counts the player's writes, so an older change heard late (from
  // another server) is told from a newer one; `writer` marks the address of the last write.
  // Adds the player, or applies the change when `rev` is newer than the one held.
  void Put(std::int32_t id, std::int64_t seq, double score, std::int64_t rev, std::uint64_t writer,
           const std::string& username);
  void Clear();
  std::size_t Size() const { return players_.size(); }

  // Rank counted from 1, or nothing for an unknown number.
  std::optional<std::int64_t> Rank(std::int32_t id) const;
  std::optional<std::vector<RankedPlayer>> Leaderboard(std::int32_t id, std::size_t top) const;
  std::optional<IndexedPlayer> Find(std::int32_t id) const;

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
    std::int64_t rev;
    std::uint64_t writer;
    std::string username;
  };
  using Tree = __gnu_pbds::tree<Key, __gnu_pbds::null_type, Before, __gnu_pbds::rb_tree_tag,
                                __gnu_pbds::tree_order_statistics_node_update>;

  Tree order_;
  std::unordered_map<std::int32_t, Entry> players_;
};

}  // namespace cg::server
