// RankIndex.cpp -- the order-statistic tree over (score desc, registration asc).
#include "server/RankIndex.h"

namespace cg::server {

// Keeps two views of the players in step: a map from id to the full entry, and a tree of sort keys
// alone. A write lands in both, and one whose revision is not newer than the held one is dropped.
// Look-ups go through the map first, then use the score and seq found there to locate the player
// in the tree, so both must hold the same values.
void RankIndex::Put(std::int32_t id, std::int64_t seq, double score, std::int64_t rev,
                    std::uint64_t writer, const std::string& username) {
  auto [it, added] = players_.try_emplace(id, Entry{score, seq, rev, writer, username});
  if (added) {
    order_.insert(Key{score, seq, id});
    return;
  }
  Entry& e = it->second;
  if (rev <= e.rev) return;
  e.rev = rev;
  e.writer = writer;
  if (e.score == score) return;
  // The tree finds a key by its score, so the old key must go before e.score is overwritten;
  // otherwise the stale row would stay in the ranking.
  order_.erase(Key{e.score, e.seq, id});
  e.score = score;
  order_.insert(Key{score, e.seq, id});
}

void RankIndex::Clear() {
  order_.clear();
  players_.clear();
}

std::optional<std::int64_t> RankIndex::Rank(std::int32_t id) const {
  auto it = players_.find(id);
  if (it == players_.end()) return std::nullopt;
  // order_of_key counts the keys sorted before this one: two players ahead give 2, hence rank 3.
  return static_cast<std::int64_t>(order_.order_of_key(Key{it->second.score, it->second.seq, id})) +
         1;
}

std::optional<std::vector<RankedPlayer>> RankIndex::Leaderboard(std::int32_t id,
                                                                std::size_t top) const {
  auto rank = Rank(id);
  if (!rank) return std::nullopt;
  std::vector<RankedPlayer> rows;
  rows.reserve(top + 1);
  std::int64_t sequence = 1;
  bool selfShown = false;
  for (auto it = order_.begin(); it != order_.end() && rows.size() < top; ++it, ++sequence) {
    rows.push_back({sequence, it->id, it->score, players_.at(it->id).username});
    selfShown = selfShown || it->id == id;
  }
  // A player below the top rows is appended with the true rank: top 3 and rank 10 give rows 1, 2,
  // 3, 10.
  if (!selfShown) {
    const Entry& self = players_.at(id);
    rows.push_back({*rank, id, self.score, self.username});
  }
  return rows;
}

std::optional<IndexedPlayer> RankIndex::Find(std::int32_t id) const {
  auto it = players_.find(id);
  if (it == players_.end()) return std::nullopt;
  return IndexedPlayer{it->second.username, it->second.writer};
}

}  // namespace cg::server
