// SqliteStore.cpp -- schema, migrations, the group commit and the reads of the embedded store.
#include "server/SqliteStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <array>
#include <bit>
#include <cerrno>
#include <cstring>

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
    // 3: how many writes each player has had, and the mark of the address of the last one.
    "ALTER TABLE players ADD COLUMN rev INTEGER NOT NULL DEFAULT 0;"
    "ALTER TABLE players ADD COLUMN writer INTEGER NOT NULL DEFAULT 0;",
};

// The pointer is read before the length, because sqlite3_column_bytes then gives the size of that
// same UTF-8 text. The bytes are copied at once, as SQLite's pointer dies with the next step or
// reset. A NULL column comes back as an empty string.
std::string SqliteText(sqlite3_stmt* s, int col) {
  const unsigned char* p = sqlite3_column_text(s, col);
  return p ? std::string(reinterpret_cast<const char*>(p),
                         static_cast<std::size_t>(sqlite3_column_bytes(s, col)))
           : std::string();
}

// SQLITE_TRANSIENT makes SQLite copy the bytes, so the string need not outlive the call. An empty
// string is bound as empty text, not as NULL, and the update treats those two differently for the
// camp.
void BindText(sqlite3_stmt* s, int index, const std::string& value) {
  sqlite3_bind_text(s, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
}

}  // namespace

// Resets and clears its statement when the scope ends, whatever happened.
class SqliteStore::Statement {
 public:
  explicit Statement(sqlite3_stmt* s) : s_(s) {}
  ~Statement() {
    // Until the reset a stepped statement keeps its read transaction open, which on the reading
    // connection would pin an old snapshot and hold back WAL checkpoints.
    sqlite3_reset(s_);
    // A reset alone keeps the bound values. The update counts on ?4 being NULL when no camp is
    // bound, so the last write's camp must not linger here.
    sqlite3_clear_bindings(s_);
  }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  sqlite3_stmt* get() const { return s_; }

 private:
  sqlite3_stmt* s_;
};

SqliteStore::SqliteStore(const std::string& path, int timeoutSeconds) {
  auto openFailed = [&](const std::string& reason) {
    // A constructor that throws gets no destructor call, so what is already open is released here.
    // The reason was copied into a string at the call, so closing the connection cannot spoil it.
    Close();
    throw StoreError("cannot open SQLite store " + path + ": " + reason);
  };
  // The rank index lives in this process, so no other server may write the file meanwhile.
  lockFd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (lockFd_ < 0) openFailed(std::strerror(errno));
  if (::flock(lockFd_, LOCK_EX | LOCK_NB) != 0)
    openFailed(errno == EWOULDBLOCK ? "another server process holds it" : std::strerror(errno));
  // NOMUTEX leaves out SQLite's own locking, so two threads must not use one connection at the
  // same time: db_ belongs to the writer thread, and reader_ is guarded by readerMutex_.
  if (sqlite3_open_v2(path.c_str(), &db_,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                      nullptr) != SQLITE_OK)
    openFailed(db_ ? sqlite3_errmsg(db_) : "out of memory");
  try {
    // CommitGroup compares against SQLITE_CONSTRAINT_UNIQUE, which is an extended code. With plain
    // codes a number in use would look like a general failure and roll back the whole group.
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, timeoutSeconds * 1000);
    Exec(db_, "PRAGMA journal_mode=WAL;");
    Exec(db_, "PRAGMA synchronous=FULL;");
    Exec(db_, "PRAGMA foreign_keys=ON;");
    // Must come before the statements below are prepared: they name rev, writer and updated_at,
    // which an older file gets from the migration steps.
    Migrate();
    insert_ = Prepare(db_,
                      "INSERT INTO players (id, username, text, score, camp, writer)"
                      " VALUES (?1, ?2, ?3, ?4, ?5, ?6) RETURNING seq;");
    // Both id and username must match, so a right number with a wrong name changes nothing and
    // returns no row. A NULL ?4 keeps the stored camp.
    update_ = Prepare(db_,
                      "UPDATE players SET score = ?3, camp = COALESCE(?4, camp), writer = ?5,"
                      " rev = rev + 1, updated_at = strftime('%Y-%m-%dT%H:%M:%fZ', 'now')"
                      " WHERE id = ?1 AND username = ?2 RETURNING seq, rev;");
    nameTaken_ = Prepare(db_, "SELECT 1 FROM players WHERE username = ?1;");
    if (sqlite3_open_v2(path.c_str(), &reader_, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK)
      Fail(reader_, "opening the reading connection");
    sqlite3_extended_result_codes(reader_, 1);
    sqlite3_busy_timeout(reader_, timeoutSeconds * 1000);
    find_ =
        Prepare(reader_, "SELECT id, username, text, score, camp, seq FROM players WHERE id = ?1;");
    page_ = Prepare(reader_,
                    "SELECT id, username, text, score, camp, seq FROM players WHERE seq > ?1"
                    " ORDER BY seq LIMIT ?2;");
    // Read before the writer starts, so no commit can fall between the scan and the moment the
    // index is put in place.
    LoadIndex();
  } catch (const StoreError& e) {
    Close();
    throw StoreError("cannot open SQLite store " + path + ": " + e.what());
  }
  StartWriter();
}

SqliteStore::~SqliteStore() {
  // The writer thread uses db_ and its statements through CommitGroup, so it must have ended
  // before they are closed.
  StopWriter();
  Close();
}

void SqliteStore::Close() {
  // Statements go first, as sqlite3_close refuses a connection that still has some. Finalizing or
  // closing a null pointer does nothing, so this also works on a store that was only half opened.
  for (sqlite3_stmt* s : {insert_, update_, nameTaken_, find_, page_})
    sqlite3_finalize(s);
  insert_ = update_ = nameTaken_ = find_ = page_ = nullptr;
  sqlite3_close(reader_);
  sqlite3_close(db_);
  reader_ = db_ = nullptr;
  // Only now: closing another descriptor of the file would drop SQLite's own locks.
  if (lockFd_ >= 0) ::close(lockFd_);
  lockFd_ = -1;
}

// Reads the connection's latest error, so it has to be called before another call on that
// connection replaces it. The message is built before unwinding resets statements or rolls back.
void SqliteStore::Fail(sqlite3* db, const char* what) {
  throw StoreError(std::string("SQLite ") + what + ": " + (db ? sqlite3_errmsg(db) : "no memory"));
}

void SqliteStore::Exec(sqlite3* db, const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    // Copied before the free, since SQLite allocated the message and the exception outlives it.
    std::string reason = error ? error : sqlite3_errmsg(db);
    sqlite3_free(error);
    throw StoreError(std::string("SQLite: ") + reason);
  }
}

sqlite3_stmt* SqliteStore::Prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK)
    Fail(db, "prepare");
  return s;
}

int SqliteStore::SchemaVersion() {
  std::lock_guard lock(readerMutex_);
  sqlite3_stmt* s = Prepare(reader_, "PRAGMA user_version;");
  int version = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int(s, 0) : -1;
  sqlite3_finalize(s);
  return version;
}

// A new file reports version 0. Entry v of the table leads from version v to v + 1, so a file at
// version 1 runs entries 1 and 2 and ends at 3, while a current file skips the loop.
void SqliteStore::Migrate() {
  sqlite3_stmt* s = Prepare(db_, "PRAGMA user_version;");
  int version = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int(s, 0) : -1;
  sqlite3_finalize(s);
  if (version < 0) Fail(db_, "reading the schema version");
  if (version > kSchemaVersion)
    throw StoreError("the SQLite store has schema version " + std::to_string(version) +
                     ", newer than this server's " + std::to_string(kSchemaVersion));
  for (int v = version; v < kSchemaVersion; ++v) {
    // One transaction for each step: if a later step fails, the file stays at the last version it
    // reached and the next start goes on from there.
    Exec(db_, "BEGIN IMMEDIATE;");
    try {
      Exec(db_, kSqliteMigrations[static_cast<std::size_t>(v)]);
      Exec(db_, ("PRAGMA user_version=" + std::to_string(v + 1) + ";").c_str());
      Exec(db_, "COMMIT;");
    } catch (...) {
      // The plain call ignores its result. Exec could throw here and hide the error that caused
      // the rollback.
      sqlite3_exec(db_, "ROLLBACK;", nullptr, nullptr, nullptr);
      throw;
    }
  }
}

void SqliteStore::LoadIndex() {
  sqlite3_stmt* s = Prepare(reader_, "SELECT id, seq, score, rev, writer, username FROM players;");
  auto fresh = std::make_unique<RankIndex>();
  int rc;
  // SQLite integers are signed, so the unsigned writer mark is stored bit for bit: a mark with all
  // 64 bits set lies in the file as -1 and is turned back here.
  while ((rc = sqlite3_step(s)) == SQLITE_ROW)
    fresh->Put(sqlite3_column_int(s, 0), sqlite3_column_int64(s, 1), sqlite3_column_double(s, 2),
               sqlite3_column_int64(s, 3), std::bit_cast<std::uint64_t>(sqlite3_column_int64(s, 4)),
               SqliteText(s, 5));
  sqlite3_finalize(s);
  if (rc != SQLITE_DONE) Fail(reader_, "reading players");
  // Reached only after a complete scan, so a read error never puts a partly filled index in place.
  IndexReplace(std::move(fresh));
}

// Runs the whole group in one transaction, so its writes share one sync. A taken name, a taken
// number or an unknown player marks that write alone and the rest go on. Any other failure rolls
// back everything and throws, and statuses already set to Ok then no longer hold.
void SqliteStore::CommitGroup(std::vector<PendingWrite>& group) {
  Exec(db_, "BEGIN IMMEDIATE;");
  try {
    for (PendingWrite& w : group) {
      if (w.insert) {
        {
          // The look-up sees earlier inserts of this transaction, so of two new players with the
          // same name in one group the second gets NameTaken.
          Statement taken(nameTaken_);
          BindText(taken.get(), 1, w.username);
          int rc = sqlite3_step(taken.get());
          if (rc == SQLITE_ROW) {
            w.status = StoreStatus::NameTaken;
            continue;
          }
          if (rc != SQLITE_DONE) Fail(db_, "insert");
        }
        Statement st(insert_);
        sqlite3_bind_int(st.get(), 1, w.id);
        BindText(st.get(), 2, w.username);
        BindText(st.get(), 3, w.text);
        sqlite3_bind_double(st.get(), 4, w.score);
        // Dereferenced without a test: an insert must carry a camp, while an update may leave it
        // out.
        BindText(st.get(), 5, *w.camp);
        sqlite3_bind_int64(st.get(), 6, std::bit_cast<std::int64_t>(w.writer));
        int rc = sqlite3_step(st.get());
        // A failed constraint undoes just this statement and leaves the transaction open, so the
        // loop can continue.
        if (rc == SQLITE_CONSTRAINT_UNIQUE) {
          // The name was checked above in the same transaction, so the number is in use.
          w.status = StoreStatus::IdTaken;
          continue;
        }
        if (rc != SQLITE_ROW) Fail(db_, "insert");
        w.seq = sqlite3_column_int64(st.get(), 0);
        w.rev = 0;
        // RETURNING rows are computed before the write; the statement writes when it is done.
        if (sqlite3_step(st.get()) != SQLITE_DONE) Fail(db_, "insert");
        w.status = StoreStatus::Ok;
      } else {
        Statement st(update_);
        sqlite3_bind_int(st.get(), 1, w.id);
        BindText(st.get(), 2, w.username);
        sqlite3_bind_double(st.get(), 3, w.score);
        if (w.camp) BindText(st.get(), 4, *w.camp);
        sqlite3_bind_int64(st.get(), 5, std::bit_cast<std::int64_t>(w.writer));
        int rc = sqlite3_step(st.get());
        if (rc == SQLITE_DONE) {
          w.status = StoreStatus::NotFound;
          continue;
        }
        if (rc != SQLITE_ROW) Fail(db_, "update");
        w.seq = sqlite3_column_int64(st.get(), 0);
        // The value after the increment: a player's first update returns 1, following the 0 of the
        // insert.
        w.rev = sqlite3_column_int64(st.get(), 1);
        if (sqlite3_step(st.get()) != SQLITE_DONE) Fail(db_, "update");
        w.status = StoreStatus::Ok;
      }
    }
    Exec(db_, "COMMIT;");
  } catch (...) {
    // Some errors, such as a full disk, make SQLite roll back by itself. Autocommit is then on
    // again and there is nothing left to undo.
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK;", nullptr, nullptr, nullptr);
    throw;
  }
}

std::optional<PlayerRecord> SqliteStore::Find(std::int32_t id) {
  // Declared before the statement guard, so the statement is reset while the mutex is still held.
  std::lock_guard lock(readerMutex_);
  Statement st(find_);
  sqlite3_bind_int(st.get(), 1, id);
  int rc = sqlite3_step(st.get());
  if (rc == SQLITE_DONE) return std::nullopt;
  if (rc != SQLITE_ROW) Fail(reader_, "find");
  return PlayerRecord{sqlite3_column_int(st.get(), 0), SqliteText(st.get(), 1),
                      SqliteText(st.get(), 2),         sqlite3_column_double(st.get(), 3),
                      SqliteText(st.get(), 4),         sqlite3_column_int64(st.get(), 5)};
}

// Pages by position, not by offset: afterSeq is exclusive, and the seq of the last record returned
// asks for the next page. With seqs 1, 2 and 5, afterSeq 2 returns 5. Past the end the result is
// empty.
std::vector<PlayerRecord> SqliteStore::Page(std::int64_t afterSeq, std::size_t limit) {
  std::lock_guard lock(readerMutex_);
  Statement st(page_);
  sqlite3_bind_int64(st.get(), 1, afterSeq);
  sqlite3_bind_int64(st.get(), 2, static_cast<std::int64_t>(limit));
  std::vector<PlayerRecord> out;
  int rc;
  while ((rc = sqlite3_step(st.get())) == SQLITE_ROW)
    out.push_back({sqlite3_column_int(st.get(), 0), SqliteText(st.get(), 1),
                   SqliteText(st.get(), 2), sqlite3_column_double(st.get(), 3),
                   SqliteText(st.get(), 4), sqlite3_column_int64(st.get(), 5)});
  if (rc != SQLITE_DONE) Fail(reader_, "list");
  return out;
}

}  // namespace cg::server
