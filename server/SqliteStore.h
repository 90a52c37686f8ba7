// SqliteStore.h -- the embedded store: one SQLite file in WAL mode with full syncs, owned by
// one server process, and the in-memory rank index kept in step with its commits.
#pragma once

#include <mutex>
#include <shared_mutex>
#include <string>

#include "server/PlayerStore.h"
#include "server/RankIndex.h"

struct sqlite3;
struct sqlite3_stmt;

namespace cg::server {

class SqliteStore : public PlayerStore {
 public:
  static constexpr int kSchemaVersion = 2;

  // Opens (creating if needed) and migrates the file, then builds the rank index from it.
  // Throws StoreError when the file cannot be opened, is another process's, or is from a newer
  // server.
  explicit SqliteStore(const std::string& path);
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  StoreStatus Insert(std::int32_t id, const NewPlayer& player) override;
  std::optional<PlayerRecord> Find(std::int32_t id) override;
  StoreStatus Update(std::int32_t id, const std::string& username, double score,
                     const std::string* camp) override;
  std::optional<std::vector<RankedPlayer>> Leaderboard(std::int32_t id, std::size_t top) override;
  std::vector<PlayerRecord> All() override;
  std::int64_t Count() override;
  int SchemaVersion() override;

 private:
  class Statement;
  void Exec(const char* sql);
  void Migrate();
  void LoadIndex();
  sqlite3_stmt* Prepare(const char* sql);
  [[noreturn]] void Fail(const char* what);

  std::mutex dbMutex_;  // the connection and its statements
  sqlite3* db_ = nullptr;
  sqlite3_stmt* insert_ = nullptr;
  sqlite3_stmt* find_ = nullptr;
  sqlite3_stmt* update_ = nullptr;
  sqlite3_stmt* updateScore_ = nullptr;
  sqlite3_stmt* nameTaken_ = nullptr;

  mutable std::shared_mutex indexMutex_;
  RankIndex index_;
};

}  // namespace cg::server
