// IndexedStore.cpp -- the write queue, its groups, and the index under a reader-writer lock.
#include "server/IndexedStore.h"

#include <spdlog/spdlog.h>

#include <unordered_set>

namespace cg::server {

// Queues player writes from many threads and lets one writer thread commit them in groups, then
// mirrors the successful ones into an in-memory index that serves the reads. A submitted write
// goes through the queue, CommitGroup and the index before its callback runs, so a caller told Ok
// already finds its write in the index. One mutex guards the queue and a reader-writer lock guards
// the index. Writes are taken only between StartWriter and StopWriter.
void IndexedStore::SubmitInsert(std::int32_t id, NewPlayer player, WriteDone done) {
  PendingWrite w;
  w.insert = true;
  w.id = id;
  w.username = std::move(player.username);
  w.text = std::move(player.text);
  w.score = player.score;
  w.camp = std::move(player.camp);
  w.writer = player.writer;
  w.done = std::move(done);
  Submit(std::move(w));
}

void IndexedStore::SubmitUpdate(Upload upload, WriteDone done) {
  PendingWrite w;
  w.id = upload.id;
  w.username = std::move(upload.username);
  w.score = upload.score;
  w.camp = std::move(upload.camp);
  w.writer = upload.writer;
  w.done = std::move(done);
  Submit(std::move(w));
}

void IndexedStore::Submit(PendingWrite w) {
  {
    std::lock_guard lock(queueMutex_);
    // Testing stopping_ first keeps this from looking at writer_ while StopWriter joins it.
    if (!stopping_ && writer_.joinable() && queue_.size() < kMaxQueuedWrites) {
      queue_.push_back(std::move(w));
      queued_.notify_one();
      return;
    }
  }
  WriteOutcome busy;
  busy.error = std::make_exception_ptr(StoreBusy("the store's write queue is full"));
  // A refused write is answered on the submitting thread, after the queue lock is released, so the
  // callback may submit again.
  w.done(busy);
}

void IndexedStore::StartWriter() {
  writer_ = std::thread([this] { RunWriter(); });
}

// Writes already queued are still committed and answered before the join returns, since the writer
// leaves only on an empty queue.
void IndexedStore::StopWriter() {
  {
    std::lock_guard lock(queueMutex_);
    stopping_ = true;
  }
  queued_.notify_one();
  if (writer_.joinable()) writer_.join();
}

void IndexedStore::RunWriter() {
  std::vector<PendingWrite> group;
  std::unordered_set<std::int32_t> ids;
  for (;;) {
    group.clear();
    ids.clear();
    {
      std::unique_lock lock(queueMutex_);
      queued_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;
      // One write per player in a group, so each write's result is its own; a second write of
      // the same player waits for the next group, keeping their order.
      while (!queue_.empty() && group.size() < kMaxGroup && ids.insert(queue_.front().id).second) {
        // With ids 7, 9, 7 queued, this group takes 7 and 9; the second 7 stays in front and opens
        // the next group.
        group.push_back(std::move(queue_.front()));
        queue_.pop_front();
      }
    }
    WriteOutcome failed;
    try {
      CommitGroup(group);
      // Held for the whole group, so readers never see part of it; the commit itself runs before
      // the lock and does not block them.
      std::unique_lock lock(indexMutex_);
      for (const PendingWrite& w : group)
        if (w.status == StoreStatus::Ok)
          index_->Put(w.id, w.seq, w.score, w.rev, w.writer, w.username);
    } catch (const std::exception& e) {
      spdlog::error("store: a group of {} writes failed: {}", group.size(), e.what());
      failed.error = std::current_exception();
    } catch (...) {
      failed.error = std::current_exception();
    }
    for (PendingWrite& w : group) {
      // An exception above reaches every write of the group; otherwise each gets its own status.
      WriteOutcome o = failed;
      if (!o.error) o.status = w.status;
      try {
        w.done(o);
      } catch (...) {
        // An answer that cannot be handed over is the caller's loss, not the writer's.
      }
    }
  }
}

void IndexedStore::IndexPut(std::int32_t id, std::int64_t seq, double score, std::int64_t rev,
                            std::uint64_t writer, const std::string& username) {
  std::unique_lock lock(indexMutex_);
  index_->Put(id, seq, score, rev, writer, username);
}

void IndexedStore::IndexReplace(std::unique_ptr<RankIndex> fresh) {
  std::unique_lock lock(indexMutex_);
  std::swap(index_, fresh);
  lock.unlock();
  // The old index is freed outside the lock.
}

std::optional<std::vector<RankedPlayer>> IndexedStore::Leaderboard(std::int32_t id,
                                                                   std::size_t top) {
  std::shared_lock lock(indexMutex_);
  return index_->Leaderboard(id, top);
}

std::optional<IndexedPlayer> IndexedStore::Indexed(std::int32_t id) {
  std::shared_lock lock(indexMutex_);
  return index_->Find(id);
}

std::int64_t IndexedStore::Count() {
  std::shared_lock lock(indexMutex_);
  return static_cast<std::int64_t>(index_->Size());
}

}  // namespace cg::server
