// SqliteStore.h -- the embedded store: one SQLite file in WAL mode with full syncs, owned by
// one server process (a lock on the file keeps a second one out, as the rank index lives in
// this process). One connection writes, committing queued writes in groups; another reads, so
// look-ups never wait behind a commit.
#pragma once

#include <mutex>
#include <string>

#include "server/IndexedStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace cg::server {

class SqliteStore : public IndexedStore {
 public:
  static constexpr int kSchemaVersion = 3;

  // Opens (creating if needed) and migrates the file, then builds the rank index from it.
  // Throws StoreError when the file cannot be opened, is another process's, or is from a newer
  // server. `timeoutSeconds`: the longest wait on a lock of the file.
  explicit SqliteStore(const std::string& path, int timeoutSeconds = 5);
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  std::optional<PlayerRecord> Find(std::int32_t id) override;
  std::vector<PlayerRecord> Page(std::int64_t afterSeq, std::size_t limit) override;
  int SchemaVersion() override;

 protected:
  void CommitGroup(std::vector<PendingWrite>& group) override;

 private:
  class Statement;
  void Exec(sqlite3* db, const char* sql);
  void Migrate();
  void LoadIndex();
  sqlite3_stmt* Prepare(sqlite3* db, const char* sql);
  [[noreturn]] void Fail(sqlite3* db, const char* what);
  void Close();

  int lockFd_ = -1;
  sqlite3* db_ = nullptr;  // the writer's connection, used by the writer thread only
  sqlite3_stmt* insert_ = nullptr;
  sqlite3_stmt* update_ = nullptr;
  sqlite3_stmt* nameTaken_ = nullptr;

  std::mutex readerMutex_;  // the reading connection and its statements
  sqlite3* reader_ = nullptr;
  sqlite3_stmt* find_ = nullptr;
  sqlite3_stmt* page_ = nullptr;
};

}  // namespace cg::server
