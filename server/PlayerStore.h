// PlayerStore.h -- where players live: registration, look-up, upload and ranking, behind one
// interface with an SQLite and a PostgreSQL implementation.
//
// Writes are queued and committed in groups: a write's answer comes once the transaction that
// holds it is committed (durable), and many writes share one commit. Ranks come from the
// in-memory index and never wait on the database; look-ups and pages read the database and may
// wait on it, so they run on the server's store threads. Store faults (a broken database, a
// lost connection) are thrown as StoreError and answered with 500; no room in time (no free
// connection, a full write queue) is StoreBusy, answered with 503.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "server/Limits.h"

namespace cg::server {

struct StoreError : std::runtime_error {
  using std::runtime_error::runtime_error;
};
struct StoreBusy : StoreError {
  using StoreError::StoreError;
};

struct NewPlayer {
  std::string username;
  std::string text;  // device facts at registration, a JSON object text
  double score = 0.0;
  std::string camp;          // ShopAndMoney in its JSON form
  std::uint64_t writer = 0;  // the registering address's mark (see Upload)
};

struct Upload {
  std::int32_t id = 0;
  std::string username;
  double score = 0.0;
  std::optional<std::string> camp;  // none: the stored one stays
  // A mark of the client address the write came from (a keyed digest, not the address), so
  // the owner's own address can be told while guesses at the account are refused.
  std::uint64_t writer = 0;
};

struct PlayerRecord {
  std::int32_t id = 0;
  std::string username;
  std::string text;
  double score = 0.0;
  std::string camp;
  std::int64_t seq = 0;  // registration order
};

// One row of the leaderboard; `sequence` is the rank counted from 1.
struct RankedPlayer {
  std::int64_t sequence = 0;
  std::int32_t id = 0;
  double score = 0.0;
  std::string username;
};

// What the index knows of a player besides the rank.
struct IndexedPlayer {
  std::string username;
  std::uint64_t writer = 0;
};

enum class StoreStatus { Ok, NotFound, NameTaken, IdTaken };

struct WriteOutcome {
  StoreStatus status = StoreStatus::Ok;
  std::exception_ptr error;  // set: the write failed (a StoreError)
};
using WriteDone = std::function<void(WriteOutcome)>;

class PlayerStore {
 public:
  virtual ~PlayerStore() = default;

  // Queues a registration under `id`: IdTaken or NameTaken when either is already in use
  // (names compare exactly). `done` runs once, after the commit, on the store's own thread (at
  // once with StoreBusy when the queue is full).
  virtual void SubmitInsert(std::int32_t id, NewPlayer player, WriteDone done) = 0;
  // Queues an upload of the player with this number and name; NotFound when no player has
  // both.
  virtual void SubmitUpdate(Upload upload, WriteDone done) = 0;

  // From the database.
  virtual std::optional<PlayerRecord> Find(std::int32_t id) = 0;
  // Up to `limit` players registered after `afterSeq`, in registration order.
  virtual std::vector<PlayerRecord> Page(std::int64_t afterSeq, std::size_t limit) = 0;
  virtual int SchemaVersion() = 0;

  // From memory. The best `top` players (higher score first, ties: the earlier registration
  // first) and, when the player is not among them, the player's own row with its true rank
  // after them. Nothing when the number is unknown.
  virtual std::optional<std::vector<RankedPlayer>> Leaderboard(std::int32_t id,
                                                               std::size_t top) = 0;
  virtual std::optional<IndexedPlayer> Indexed(std::int32_t id) = 0;
  virtual std::int64_t Count() = 0;

  // The limits' buckets: this process's own, or with PostgreSQL those every server shares.
  virtual LimitStore& Limits() { return localLimits_; }

  // Waiting forms, for tools and tests.
  StoreStatus Insert(std::int32_t id, const NewPlayer& player);
  StoreStatus Update(std::int32_t id, const std::string& username, double score,
                     const std::string* camp);
  std::vector<PlayerRecord> All();

 private:
  LocalLimits localLimits_;
};

// Opens the store a `--store` URL names: "sqlite:PATH" or "postgres://..." (also
// "postgresql://..."), with `connections` database connections for reads (PostgreSQL) and
// `timeoutSeconds` as the longest wait for a connection, a lock or a statement. Throws
// StoreError with a readable reason.
std::unique_ptr<PlayerStore> OpenStore(const std::string& url, int connections,
                                       int timeoutSeconds = 5);

}  // namespace cg::server
