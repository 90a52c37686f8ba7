// SqliteStore.cpp -- schema, migrations and prepared statements of the embedded store.
#include "server/SqliteStore.h"

#include <sqlite3.h>

#include <array>

namespace cg::server {

namespace {

// Each step takes the file from the version before it to its own; applied in one
// transaction together with the new user_version.
constexpr std::array<const char*, SqliteStore::kSchemaVersion> kSqliteMigrations = {
    // 1: players, numbered by the server, ranked by score and registration order (seq).
    "CREATE TABLE players ("
    " seq INTEGER PRIMARY KEY AUTOINCREMENT,"
    " id INTEGER NOT NULL UNIQUE,"
    " username TEXT NOT NULL UNIQUE,"
    " text TEXT NOT NULL,"
    " score REAL NOT NULL,"
    " camp TEXT NOT NULL,"
    " created_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%fZ', 'now')));",
    // 2: when each player last uploaded, so stale accounts can be found.
    "ALTER TABLE players ADD COLUMN updated_at TEXT;",
};

// The length comes from `sqlite3_column_bytes`, so text with an embedded zero byte survives. The
// copy is needed because SQLite's pointer dies with the next step or reset. NULL becomes an empty
// string.
std::string Text(sqlite3_stmt* s, int col) {
  const unsigned char* p = sqlite3_column_text(s, col);
  return p ? std::string(reinterpret_cast<const char*>(p),
                         static_cast<std::size_t>(sqlite3_column_bytes(s, col)))
           : std::string();
}

void BindText(sqlite3_stmt* s, int index, const std::string& value) {
  sqlite3_bind_text(s, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
}

}  // namespace

// Resets and clears its statement when the scope ends, whatever happened.
class SqliteStore::Statement {
 public:
  explicit Statement(sqlite3_stmt* s) : s_(s) {}
  // Borrows the statement and leaves finalizing to the store. The reset lets the shared statement
  // be bound again next time; results must be copied out before the scope ends.
  ~Statement() {
    sqlite3_reset(s_);
    sqlite3_clear_bindings(s_);
  }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  sqlite3_stmt* get() const { return s_; }

 private:
  sqlite3_stmt* s_;
};

SqliteStore::SqliteStore(const std::string& path) {
  if (sqlite3_open_v2(path.c_str(), &db_,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                      nullptr) != SQLITE_OK) {
    // SQLite can hand back a handle even when opening fails, so the message is read from it and it
    // is closed here; the destructor does not run for a constructor that throws.
    std::string reason = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    throw StoreError("cannot open SQLite store " + path + ": " + reason);
  }
  try {
    // `Insert` compares against SQLITE_CONSTRAINT_UNIQUE, an extended code that `sqlite3_step`
    // returns only with this on.
    sqlite3_extended_result_codes(db_, 1);
    // The rank index lives in this process, so no other process may write the file: the
    // exclusive lock is taken by the first statement and held until the store closes.
    Exec("PRAGMA locking_mode=EXCLUSIVE;");
    Exec("PRAGMA journal_mode=WAL;");
    // In WAL mode FULL syncs the log at each commit, so a confirmed write outlasts a power cut.
    Exec("PRAGMA synchronous=FULL;");
    Exec("PRAGMA foreign_keys=ON;");
    // Comes before the prepares: the update statements name `updated_at`, a column that step 2
    // adds, and would not compile against an older file.
    Migrate();
    insert_ = Prepare(
        "INSERT INTO players (id, username, text, score, camp) VALUES (?1, ?2, ?3, ?4, ?5) "
        "RETURNING seq;");
    find_ = Prepare("SELECT id, username, text, score, camp FROM players WHERE id = ?1;");
    update_ = Prepare(
        "UPDATE players SET score = ?3, camp = ?4, "
        "updated_at = strftime('%Y-%m-%dT%H:%M:%fZ', 'now') WHERE id = ?1 AND username = ?2;");
    updateScore_ = Prepare(
        "UPDATE players SET score = ?3, updated_at = strftime('%Y-%m-%dT%H:%M:%fZ', 'now') "
        "WHERE id = ?1 AND username = ?2;");
    nameTaken_ = Prepare("SELECT 1 FROM players WHERE username = ?1;");
    LoadIndex();
  } catch (...) {
    // Statements go first, since `sqlite3_close` refuses a connection that still has some.
    // Finalizing null does nothing.
    for (sqlite3_stmt* s : {insert_, find_, update_, updateScore_, nameTaken_})
      sqlite3_finalize(s);
    sqlite3_close(db_);
    db_ = nullptr;
    throw;
  }
}

SqliteStore::~SqliteStore() {
  for (sqlite3_stmt* s : {insert_, find_, update_, updateScore_, nameTaken_})
    sqlite3_finalize(s);
  sqlite3_close(db_);
}

void SqliteStore::Fail(const char* what) {
  throw StoreError(std::string("SQLite ") + what + ": " + sqlite3_errmsg(db_));
}

void SqliteStore::Exec(const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    std::string reason = error ? error : sqlite3_errmsg(db_);
    sqlite3_free(error);
    throw StoreError(std::string("SQLite: ") + reason);
  }
}

sqlite3_stmt* SqliteStore::Prepare(const char* sql) {
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK)
    Fail("prepare");
  return s;
}

int SqliteStore::SchemaVersion() {
  std::lock_guard lock(dbMutex_);
  sqlite3_stmt* s = Prepare("PRAGMA user_version;");
  int version = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int(s, 0) : -1;
  sqlite3_finalize(s);
  return version;
}

void SqliteStore::Migrate() {
  sqlite3_stmt* s = Prepare("PRAGMA user_version;");
  int version = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int(s, 0) : -1;
  sqlite3_finalize(s);
  if (version < 0) Fail("reading the schema version");
  if (version > kSchemaVersion)
    throw StoreError("the SQLite store has schema version " + std::to_string(version) +
                     ", newer than this server's " + std::to_string(kSchemaVersion));
  // Entry `v` leads from version `v` to `v + 1`: a new file reads 0 and runs both steps, a file at
  // 1 runs only the second. Each step commits by itself, so a failure in the second leaves a valid
  // version 1 to resume from.
  for (int v = version; v < kSchemaVersion; ++v) {
    Exec("BEGIN IMMEDIATE;");
    try {
      Exec(kSqliteMigrations[static_cast<std::size_t>(v)]);
      Exec(("PRAGMA user_version=" + std::to_string(v + 1) + ";").c_str());
      Exec("COMMIT;");
    } catch (...) {
      // Calls SQLite directly because `Exec` could throw and replace the error being passed on.
      sqlite3_exec(db_, "ROLLBACK;", nullptr, nullptr, nullptr);
      throw;
    }
  }
}

void SqliteStore::LoadIndex() {
  // Row order does not matter, since each key carries its seq.
  sqlite3_stmt* s = Prepare("SELECT id, seq, score, username FROM players;");
  std::unique_lock lock(indexMutex_);
  index_.Clear();
  int rc;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW)
    index_.Insert(sqlite3_column_int(s, 0), sqlite3_column_int64(s, 1), sqlite3_column_double(s, 2),
                  Text(s, 3));
  // Finalized before the check, so a throw there does not leave the statement open.
  sqlite3_finalize(s);
  if (rc != SQLITE_DONE) Fail("reading players");
}

StoreStatus SqliteStore::Insert(std::int32_t id, const NewPlayer& player) {
  std::lock_guard lock(dbMutex_);
  {
    // The block resets the look-up before the insert runs. Asking for the name first is what lets
    // a later UNIQUE failure be read as a taken id.
    Statement taken(nameTaken_);
    BindText(taken.get(), 1, player.username);
    int rc = sqlite3_step(taken.get());
    if (rc == SQLITE_ROW) return StoreStatus::NameTaken;
    if (rc != SQLITE_DONE) Fail("insert");
  }
  Statement st(insert_);
  sqlite3_bind_int(st.get(), 1, id);
  BindText(st.get(), 2, player.username);
  BindText(st.get(), 3, player.text);
  sqlite3_bind_double(st.get(), 4, player.score);
  BindText(st.get(), 5, player.camp);
  int rc = sqlite3_step(st.get());
  if (rc == SQLITE_CONSTRAINT_UNIQUE) {
    // The name was checked above under the same lock, so the number is the one in use.
    return StoreStatus::IdTaken;
  }
  if (rc != SQLITE_ROW) Fail("insert");
  // Read before the second step, after which the row is gone.
  std::int64_t seq = sqlite3_column_int64(st.get(), 0);
  // RETURNING rows are computed before the write; the statement commits when it is done.
  rc = sqlite3_step(st.get());
  if (rc != SQLITE_DONE) Fail("insert");
  // The index changes only after the row is written, and still under `dbMutex_`, so both see
  // writes in the same order. `Update` takes the two locks in the same order.
  std::unique_lock indexLock(indexMutex_);
  index_.Insert(id, seq, player.score, player.username);
  return StoreStatus::Ok;
}

std::optional<PlayerRecord> SqliteStore::Find(std::int32_t id) {
  std::lock_guard lock(dbMutex_);
  Statement st(find_);
  sqlite3_bind_int(st.get(), 1, id);
  int rc = sqlite3_step(st.get());
  if (rc == SQLITE_DONE) return std::nullopt;
  if (rc != SQLITE_ROW) Fail("find");
  return PlayerRecord{sqlite3_column_int(st.get(), 0), Text(st.get(), 1), Text(st.get(), 2),
                      sqlite3_column_double(st.get(), 3), Text(st.get(), 4)};
}

StoreStatus SqliteStore::Update(std::int32_t id, const std::string& username, double score,
                                const std::string* camp) {
  std::lock_guard lock(dbMutex_);
  // Parameters 1 to 3 mean the same in both statements; a null `camp` picks the one without ?4,
  // which leaves the stored record alone.
  Statement st(camp ? update_ : updateScore_);
  sqlite3_bind_int(st.get(), 1, id);
  BindText(st.get(), 2, username);
  sqlite3_bind_double(st.get(), 3, score);
  if (camp) BindText(st.get(), 4, *camp);
  if (sqlite3_step(st.get()) != SQLITE_DONE) Fail("update");
  // SQLite counts matched rows, so sending the same score again still gives 1. Zero means an
  // unknown id or a name that does not belong to it, and the caller cannot tell which.
  if (sqlite3_changes(db_) == 0) return StoreStatus::NotFound;
  std::unique_lock indexLock(indexMutex_);
  index_.SetScore(id, score);
  return StoreStatus::Ok;
}

std::optional<std::vector<RankedPlayer>> SqliteStore::Leaderboard(std::int32_t id,
                                                                  std::size_t top) {
  // Needs neither the database nor `dbMutex_`, so readers share the lock and do not wait while a
  // write goes to disk.
  std::shared_lock lock(indexMutex_);
  return index_.Leaderboard(id, top);
}

std::vector<PlayerRecord> SqliteStore::All() {
  std::lock_guard lock(dbMutex_);
  // Ordered by seq, which is registration order, not rank.
  sqlite3_stmt* s = Prepare("SELECT id, username, text, score, camp FROM players ORDER BY seq;");
  std::vector<PlayerRecord> out;
  int rc;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW)
    out.push_back({sqlite3_column_int(s, 0), Text(s, 1), Text(s, 2), sqlite3_column_double(s, 3),
                   Text(s, 4)});
  sqlite3_finalize(s);
  if (rc != SQLITE_DONE) Fail("list");
  return out;
}

std::int64_t SqliteStore::Count() {
  // Answers from the index, which gets one entry per stored row, so no query runs.
  std::shared_lock lock(indexMutex_);
  return static_cast<std::int64_t>(index_.Size());
}

}  // namespace cg::server
