// PlayerStore.cpp -- choosing the store from its URL, and the waiting forms of the writes.
#include "server/PlayerStore.h"

#include <future>

#include "server/PostgresStore.h"
#include "server/SqliteStore.h"

namespace cg::server {

namespace {

// Turns the store's queued writes into waiting calls, reads all players page by page, and picks
// the SQLite or PostgreSQL store by the URL's prefix. Insert and Update hand WaitFor a lambda that
// submits the write; the callback fills a promise, and the caller blocks on its future, then
// returns the status or rethrows the error. The promise lives on the waiting caller's stack, so
// the callback must run exactly once, and before that wait can end.
StoreStatus WaitFor(const std::function<void(WriteDone)>& submit) {
  std::promise<WriteOutcome> promise;
  auto future = promise.get_future();
  submit([&promise](WriteOutcome o) { promise.set_value(std::move(o)); });
  WriteOutcome o = future.get();
  if (o.error) std::rethrow_exception(o.error);
  return o.status;
}

}  // namespace

StoreStatus PlayerStore::Insert(std::int32_t id, const NewPlayer& player) {
  return WaitFor([&](WriteDone done) { SubmitInsert(id, player, std::move(done)); });
}

StoreStatus PlayerStore::Update(std::int32_t id, const std::string& username, double score,
                                const std::string* camp) {
  Upload u;
  u.id = id;
  u.username = username;
  u.score = score;
  // A null camp leaves the optional empty, which keeps the stored one; writer stays 0.
  if (camp) u.camp = *camp;
  return WaitFor([&](WriteDone done) { SubmitUpdate(std::move(u), std::move(done)); });
}

std::vector<PlayerRecord> PlayerStore::All() {
  std::vector<PlayerRecord> all;
  for (std::int64_t after = 0;;) {
    // Each page starts after the last seq of the one before, and only an empty page ends the loop:
    // 2500 players take four reads, of 1000, 1000, 500 and 0.
    std::vector<PlayerRecord> page = Page(after, 1000);
    if (page.empty()) return all;
    after = page.back().seq;
    for (PlayerRecord& p : page)
      all.push_back(std::move(p));
  }
}

std::unique_ptr<PlayerStore> OpenStore(const std::string& url, int connections,
                                       int timeoutSeconds) {
  if (url.starts_with("sqlite:")) {
    std::string path = url.substr(7);
    if (path.empty()) throw StoreError("the store URL sqlite:PATH needs a path");
    return std::make_unique<SqliteStore>(path, timeoutSeconds);
  }
  if (url.starts_with("postgres://") || url.starts_with("postgresql://"))
    return std::make_unique<PostgresStore>(url, connections, timeoutSeconds);
  throw StoreError("unknown store \"" + url.substr(0, url.find(':')) +
                   "\": use sqlite:PATH or postgres://...");
}

}  // namespace cg::server
