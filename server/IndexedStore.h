// IndexedStore.h -- what both stores share: the rank index in memory, and the writer thread
// that commits queued writes in groups. A group is one transaction; its writes are answered
// after it is committed and entered in the index, so what a client was told is stored is both
// durable and ranked.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/PlayerStore.h"
#include "server/RankIndex.h"

namespace cg::server {

// One queued write and, once committed, what became of it.
struct PendingWrite {
  bool insert = false;
  std::int32_t id = 0;
  std::string username;
  std::string text;  // insert only
  double score = 0.0;
  std::optional<std::string> camp;  // always set for an insert
  std::uint64_t writer = 0;
  // Set by the commit:
  StoreStatus status = StoreStatus::Ok;
  std::int64_t seq = 0;  // the player's registration order
  std::int64_t rev = 0;  // the player's write count after this one
  WriteDone done;
};

class IndexedStore : public PlayerStore {
 public:
  static constexpr std::size_t kMaxQueuedWrites = 16384;
  static constexpr std::size_t kMaxGroup = 2048;

  void SubmitInsert(std::int32_t id, NewPlayer player, WriteDone done) override;
  void SubmitUpdate(Upload upload, WriteDone done) override;
  std::optional<std::vector<RankedPlayer>> Leaderboard(std::int32_t id, std::size_t top) override;
  std::optional<IndexedPlayer> Indexed(std::int32_t id) override;
  std::int64_t Count() override;

 protected:
  // Commits one group in one transaction: sets each write's status, seq and rev. Throws
  // StoreError when the group as a whole failed (nothing of it is stored).
  virtual void CommitGroup(std::vector<PendingWrite>& group) = 0;

  // The derived store starts the writer once it can commit, and stops it (committing what is
  // queued) before it closes its database.
  void StartWriter();
  void StopWriter();

  // Enters players into the index (a change whose rev is not newer is ignored).
  void IndexPut(std::int32_t id, std::int64_t seq, double score, std::int64_t rev,
                std::uint64_t writer, const std::string& username);
  // Replaces the whole index (built from a fresh read of the database). Held by pointer: the
  // tree has no move, and a copy of a million players would be made and thrown away.
  void IndexReplace(std::unique_ptr<RankIndex> fresh);

 private:
  void Submit(PendingWrite w);
  void RunWriter();

  mutable std::shared_mutex indexMutex_;
  std::unique_ptr<RankIndex> index_ = std::make_unique<RankIndex>();

  std::mutex queueMutex_;
  std::condition_variable queued_;
  std::deque<PendingWrite> queue_;
  bool stopping_ = false;
  std::thread writer_;
};

}  // namespace cg::server
