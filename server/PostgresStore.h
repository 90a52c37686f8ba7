// PostgresStore.h -- the shared store: PostgreSQL through libpq, so several servers can use
// one database behind any load balancer. Each server ranks from its own in-memory index, read
// from the database at start and kept in step with every committed write: its own at once,
// the other servers' as their transactions announce them on a channel (see PostgresFollower).
// Writes go in groups over one connection (one commit for many writes); reads and exact limit
// takes use a pool whose callers wait only so long; the limits live in the database too.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "server/IndexedStore.h"
#include "server/PgSupport.h"
#include "server/PostgresFollower.h"
#include "server/PostgresLimits.h"

namespace cg::server {

class PostgresStore : public IndexedStore {
 public:
  static constexpr int kSchemaVersion = 3;
  static constexpr const char* kChannel = "cg_players";

  // Connects, migrates the schema and reads every player into the index. `connections`: the
  // pool for reads (at least one). Throws StoreError.
  PostgresStore(const std::string& url, int connections, int timeoutSeconds = 5);
  ~PostgresStore() override;
  PostgresStore(const PostgresStore&) = delete;
  PostgresStore& operator=(const PostgresStore&) = delete;

  std::optional<PlayerRecord> Find(std::int32_t id) override;
  std::vector<PlayerRecord> Page(std::int64_t afterSeq, std::size_t limit) override;
  int SchemaVersion() override;
  LimitStore& Limits() override { return *limits_; }

 protected:
  void CommitGroup(std::vector<PendingWrite>& group) override;

 private:
  void Migrate(PGconn* c);
  void Reload(PGconn* c);
  void Heard(const char* channel, const char* payload);
  PGconn* Writer();  // the writer thread's connection, opened again when broken
  bool TryCommit(std::vector<PendingWrite>& group, std::string* error);

  std::string url_;
  int timeoutSeconds_;
  PGconn* writer_ = nullptr;
  std::unique_ptr<pg::Pool> pool_;
  std::unique_ptr<PostgresLimits> limits_;
  std::unique_ptr<PostgresFollower> follower_;
};

}  // namespace cg::server
