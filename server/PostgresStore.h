// PostgresStore.h -- the shared store: PostgreSQL through libpq, so several servers can use
// one database. Nothing lives only in this process: ranks come from per-score player counts
// that every write keeps in the same transaction.
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "server/PlayerStore.h"

struct pg_conn;

namespace cg::server {

class PostgresStore : public PlayerStore {
 public:
  static constexpr int kSchemaVersion = 2;

  // Connects `connections` times (at least one) and migrates the schema. Throws StoreError.
  PostgresStore(const std::string& url, int connections);
  ~PostgresStore() override;
  PostgresStore(const PostgresStore&) = delete;
  PostgresStore& operator=(const PostgresStore&) = delete;

  StoreStatus Insert(std::int32_t id, const NewPlayer& player) override;
  std::optional<PlayerRecord> Find(std::int32_t id) override;
  StoreStatus Update(std::int32_t id, const std::string& username, double score,
                     const std::string* camp) override;
  std::optional<std::vector<RankedPlayer>> Leaderboard(std::int32_t id, std::size_t top) override;
  std::vector<PlayerRecord> All() override;
  std::int64_t Count() override;
  int SchemaVersion() override;

 private:
  class Lease;
  struct Connection {
    pg_conn* conn = nullptr;
    bool prepared = false;
  };
  Connection* Acquire();
  void Release(Connection* c);
  void Prepare(Connection& c);
  void Migrate(Connection& c);

  std::string url_;
  std::vector<Connection> connections_;
  std::vector<Connection*> free_;
  std::mutex mutex_;
  std::condition_variable available_;
};

}  // namespace cg::server
