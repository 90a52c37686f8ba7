// RankIndex.cpp -- the order-statistic tree over (score desc, registration asc).
#include "server/RankIndex.h"

namespace cg::server {

// `Before` compares only score and seq, so each player needs a seq of their own: the tree would
// drop a second key with the same pair. A known id changes nothing, not even its score.
void RankIndex::Insert(std::int32_t id, std::int64_t seq, double score, std::string username) {
  auto [it, added] = players_.try_emplace(id, Entry{score, seq, std::move(username)});
  if (!added) return;
  order_.insert(Key{score, seq, id});
}

void RankIndex::SetScore(std::int32_t id, double score) {
  auto it = players_.find(id);
  if (it == players_.end() || it->second.score == score) return;
  // The old key is rebuilt from the entry, so it must be erased before the entry's score changes.
  order_.erase(Key{it->second.score, it->second.seq, id});
  it->second.score = score;
  order_.insert(Key{score, it->second.seq, id});
}

void RankIndex::Clear() {
  order_.clear();
  players_.clear();
}

std::optional<std::int64_t> RankIndex::Rank(std::int32_t id) const {
  auto it = players_.find(id);
  if (it == players_.end()) return std::nullopt;
  // Counts the keys strictly before this one: with scores 50, 40, 40 the later 40 has two before
  // it and gets rank 3.
  return static_cast<std::int64_t>(order_.order_of_key(Key{it->second.score, it->second.seq, id})) +
         1;
}

std::optional<std::vector<RankedPlayer>> RankIndex::Leaderboard(std::int32_t id,
                                                                std::size_t top) const {
  auto rank = Rank(id);
  if (!rank) return std::nullopt;
  std::vector<RankedPlayer> rows;
  std::int64_t sequence = 1;
  bool selfShown = false;
  for (auto it = order_.begin(); it != order_.end() && rows.size() < top; ++it, ++sequence) {
    rows.push_back({sequence, it->id, it->score, players_.at(it->id).username});
    selfShown = selfShown || it->id == id;
  }
  // A player below the top rows gets an extra row with the true rank, so `top` 10 can return 11
  // rows.
  if (!selfShown) {
    const Entry& self = players_.at(id);
    rows.push_back({*rank, id, self.score, self.username});
  }
  return rows;
}

}  // namespace cg::server
