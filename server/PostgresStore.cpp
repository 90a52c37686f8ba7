// PostgresStore.cpp -- schema, migrations, prepared statements and the rank query of the
// shared store.
#include "server/PostgresStore.h"

#include <libpq-fe.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

namespace cg::server {

namespace {

// Each step takes the database from the version before it to its own, in one transaction
// under an advisory lock, so servers starting together migrate once.
constexpr std::array<const char*, PostgresStore::kSchemaVersion> kPostgresMigrations = {
    // 1: players, and how many players hold each score and each range of scores (see
    // RankCounts below), so a rank costs a few hundred count rows, never the players above.
    "CREATE TABLE players ("
    " seq BIGSERIAL PRIMARY KEY,"
    " id INTEGER NOT NULL UNIQUE,"
    " username TEXT NOT NULL UNIQUE,"
    " text TEXT NOT NULL,"
    " score DOUBLE PRECISION NOT NULL,"
    " camp TEXT NOT NULL,"
    " created_at TIMESTAMPTZ NOT NULL DEFAULT now());"
    "CREATE INDEX players_rank ON players (score DESC, seq ASC);"
    "CREATE TABLE rank_counts ("
    " level SMALLINT NOT NULL,"
    " key DOUBLE PRECISION NOT NULL,"
    " block BIGINT NOT NULL,"
    " players BIGINT NOT NULL CHECK (players >= 0),"
    " PRIMARY KEY (level, key, block));",
    // 2: when each player last uploaded, so stale accounts can be found.
    "ALTER TABLE players ADD COLUMN updated_at TIMESTAMPTZ;",
};
constexpr long long kMigrationLock = 0x43475356;  // "CGSV"

// The count rows of one score. Level 0 counts each exact score; levels 1 to 3 count ranges:
// with u = floor(score) + 2^31 (0 .. 2^32 - 1), level 1 is u / 2^24, level 2 u / 2^16 and
// level 3 u / 2^8. The players above a score are then the level-1 ranges above its own, the
// level-2 ranges above its own within its level-1 range, the same for level 3, and the exact
// scores above it within its level-3 range: at most 4 x 256 rows, however the scores spread.
// Equal scores rank by registration: level 4 counts the players of each score per block of
// 1024 registrations (key the score, block seq / 1024), so the earlier registrations with the
// same score are the blocks before the player's own plus at most 1023 players in it.
constexpr std::int64_t kTieBlock = 1024;

struct CountKey {
  int level;
  double key;
  std::int64_t block;
  // clang-tidy 14 reads the defaulted comparison's 0 as a null pointer constant.
  auto operator<=>(const CountKey&) const = default;  // NOLINT(modernize-use-nullptr)
};

std::array<CountKey, 5> RankCounts(double score, std::int64_t seq) {
  const double u = std::floor(score) + 2147483648.0;
  return {CountKey{0, score, 0}, CountKey{1, std::floor(u / 16777216.0), 0},
          CountKey{2, std::floor(u / 65536.0), 0}, CountKey{3, std::floor(u / 256.0), 0},
          CountKey{4, score, seq / kTieBlock}};
}

// The statements every connection prepares.
struct Named {
  const char* name;
  const char* sql;
};
constexpr Named kStatements[] = {
    {"insert",
     "INSERT INTO players (id, username, text, score, camp) VALUES ($1, $2, $3, $4, $5)"
     " RETURNING seq"},
    {"find", "SELECT id, username, text, score, camp FROM players WHERE id = $1"},
    {"lock", "SELECT score, seq FROM players WHERE id = $1 AND username = $2 FOR UPDATE"},
    {"update",
     "UPDATE players SET score = $2, camp = COALESCE($3, camp), updated_at = now()"
     " WHERE id = $1"},
    {"count_up",
     "INSERT INTO rank_counts (level, key, block, players) VALUES ($1, $2, $3, 1)"
     " ON CONFLICT (level, key, block) DO UPDATE SET players = rank_counts.players + 1"},
    // Rows that fall to 0 stay: they add nothing to a sum and are reused by the next player.
    {"count_down",
     "UPDATE rank_counts SET players = players - 1"
     " WHERE level = $1 AND key = $2 AND block = $3"},
    // One statement, so the top rows and the player's own rank come from one snapshot.
    {"leaderboard",
     "WITH me AS (SELECT id, score, seq, username, floor(score) + 2147483648 AS u"
     " FROM players WHERE id = $1),"
     " top AS (SELECT id, score, seq, username FROM players ORDER BY score DESC, seq ASC"
     " LIMIT $2)"
     " SELECT 0, id, score, username, 0::numeric FROM top"
     " UNION ALL"
     " SELECT 1, me.id, me.score, me.username, 1"
     " + (SELECT COALESCE(sum(players), 0) FROM rank_counts WHERE level = 1"
     "    AND key > floor(me.u / 16777216))"
     " + (SELECT COALESCE(sum(players), 0) FROM rank_counts WHERE level = 2"
     "    AND key > floor(me.u / 65536) AND key < (floor(me.u / 16777216) + 1) * 256)"
     " + (SELECT COALESCE(sum(players), 0) FROM rank_counts WHERE level = 3"
     "    AND key > floor(me.u / 256) AND key < (floor(me.u / 65536) + 1) * 256)"
     " + (SELECT COALESCE(sum(players), 0) FROM rank_counts WHERE level = 0"
     "    AND key > me.score AND key < (floor(me.u / 256) + 1) * 256 - 2147483648)"
     " + (SELECT COALESCE(sum(players), 0) FROM rank_counts WHERE level = 4"
     "    AND key = me.score AND block < (me.seq / 1024))"
     " + (SELECT count(*) FROM players q WHERE q.score = me.score AND q.seq < me.seq"
     "    AND q.seq >= (me.seq / 1024) * 1024)"
     " FROM me"},
    {"count_players", "SELECT count(*) FROM players"},
};

std::string Num(double v) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

double ToDouble(const char* text) {
  double v = 0.0;
  std::from_chars(text, text + std::strlen(text), v);
  return v;
}

long long ToInt(const char* text) {
  long long v = 0;
  std::from_chars(text, text + std::strlen(text), v);
  return v;
}

// A result that clears itself.
class Result {
 public:
  explicit Result(PGresult* r) : r_(r) {}
  ~Result() { PQclear(r_); }
  Result(const Result&) = delete;
  Result& operator=(const Result&) = delete;
  PGresult* get() const { return r_; }
  ExecStatusType status() const { return PQresultStatus(r_); }
  bool ok() const { return status() == PGRES_COMMAND_OK || status() == PGRES_TUPLES_OK; }
  std::string state() const {
    const char* s = PQresultErrorField(r_, PG_DIAG_SQLSTATE);
    return s ? s : "";
  }
  std::string constraint() const {
    const char* s = PQresultErrorField(r_, PG_DIAG_CONSTRAINT_NAME);
    return s ? s : "";
  }
  int rows() const { return PQntuples(r_); }
  const char* at(int row, int col) const { return PQgetvalue(r_, row, col); }
  bool null(int row, int col) const { return PQgetisnull(r_, row, col) != 0; }

 private:
  PGresult* r_;
};

[[noreturn]] void Fail(pg_conn* c, const std::string& what) {
  std::string reason = PQerrorMessage(c);
  while (!reason.empty() && (reason.back() == '\n' || reason.back() == ' '))
    reason.pop_back();
  throw StoreError("PostgreSQL " + what + ": " + reason);
}

void Exec(pg_conn* c, const char* sql) {
  Result r(PQexec(c, sql));
  if (!r.ok()) Fail(c, "");
}

// Runs a prepared statement with text parameters (a null pointer is SQL NULL).
PGresult* Run(pg_conn* c, const char* name, std::initializer_list<const std::string*> params) {
  std::vector<const char*> values;
  for (const std::string* p : params)
    values.push_back(p ? p->c_str() : nullptr);
  return PQexecPrepared(c, name, static_cast<int>(values.size()), values.data(), nullptr, nullptr,
                        0);
}

// Deadlocks and serialization failures are retried; they leave nothing behind.
bool Retryable(const Result& r) {
  return r.state() == "40P01" || r.state() == "40001";
}

}  // namespace

class PostgresStore::Lease {
 public:
  explicit Lease(PostgresStore& s) : s_(s), c_(s.Acquire()) {}
  ~Lease() { s_.Release(c_); }
  Lease(const Lease&) = delete;
  Lease& operator=(const Lease&) = delete;
  pg_conn* get() const { return c_->conn; }

 private:
  PostgresStore& s_;
  Connection* c_;
};

PostgresStore::PostgresStore(const std::string& url, int connections) : url_(url) {
  connections_.resize(static_cast<std::size_t>(std::max(1, connections)));
  try {
    for (Connection& c : connections_) {
      c.conn = PQconnectdb(url_.c_str());
      if (PQstatus(c.conn) != CONNECTION_OK) Fail(c.conn, "connection");
    }
    Migrate(connections_.front());
    for (Connection& c : connections_) {
      Prepare(c);
      free_.push_back(&c);
    }
  } catch (...) {
    for (Connection& c : connections_)
      PQfinish(c.conn);
    throw;
  }
}

PostgresStore::~PostgresStore() {
  for (Connection& c : connections_)
    PQfinish(c.conn);
}

void PostgresStore::Prepare(Connection& c) {
  for (const Named& s : kStatements) {
    Result r(PQprepare(c.conn, s.name, s.sql, 0, nullptr));
    if (!r.ok()) Fail(c.conn, std::string("prepare ") + s.name);
  }
  c.prepared = true;
}

void PostgresStore::Migrate(Connection& c) {
  Exec(c.conn, "SET client_min_messages = warning");
  Exec(c.conn, "BEGIN");
  try {
    Exec(c.conn, ("SELECT pg_advisory_xact_lock(" + std::to_string(kMigrationLock) + ")").c_str());
    Exec(c.conn, "CREATE TABLE IF NOT EXISTS cg_schema_version (version INTEGER NOT NULL)");
    int version = 0;
    {
      Result r(PQexec(c.conn, "SELECT version FROM cg_schema_version"));
      if (!r.ok()) Fail(c.conn, "reading the schema version");
      if (r.rows() == 0)
        Exec(c.conn, "INSERT INTO cg_schema_version VALUES (0)");
      else
        version = static_cast<int>(ToInt(r.at(0, 0)));
    }
    if (version > kSchemaVersion)
      throw StoreError("the PostgreSQL store has schema version " + std::to_string(version) +
                       ", newer than this server's " + std::to_string(kSchemaVersion));
    for (int v = version; v < kSchemaVersion; ++v) {
      Exec(c.conn, kPostgresMigrations[static_cast<std::size_t>(v)]);
      Exec(c.conn, ("UPDATE cg_schema_version SET version = " + std::to_string(v + 1)).c_str());
    }
    Exec(c.conn, "COMMIT");
  } catch (...) {
    PQclear(PQexec(c.conn, "ROLLBACK"));
    throw;
  }
}

PostgresStore::Connection* PostgresStore::Acquire() {
  Connection* c;
  {
    std::unique_lock lock(mutex_);
    available_.wait(lock, [&] { return !free_.empty(); });
    c = free_.back();
    free_.pop_back();
  }
  if (PQstatus(c->conn) != CONNECTION_OK) {
    // The database restarted or the link broke: try once to come back.
    PQreset(c->conn);
    c->prepared = false;
    if (PQstatus(c->conn) != CONNECTION_OK) {
      std::string reason = PQerrorMessage(c->conn);
      Release(c);
      throw StoreError("PostgreSQL connection lost: " + reason);
    }
  }
  if (!c->prepared) {
    try {
      Prepare(*c);
    } catch (...) {
      Release(c);
      throw;
    }
  }
  return c;
}

void PostgresStore::Release(Connection* c) {
  // A connection left inside a transaction by a failure is rolled back before reuse.
  if (PQstatus(c->conn) == CONNECTION_OK && PQtransactionStatus(c->conn) != PQTRANS_IDLE)
    PQclear(PQexec(c->conn, "ROLLBACK"));
  {
    std::lock_guard lock(mutex_);
    free_.push_back(c);
  }
  available_.notify_one();
}

int PostgresStore::SchemaVersion() {
  Lease l(*this);
  Result r(PQexec(l.get(), "SELECT version FROM cg_schema_version"));
  if (!r.ok() || r.rows() != 1) Fail(l.get(), "reading the schema version");
  return static_cast<int>(ToInt(r.at(0, 0)));
}

namespace {

// Adds (+1) or removes (-1) a player on each count row, in (level, key) order: every transaction
// takes its count rows in that one order, so two writers crossing each other's scores cannot
// deadlock.
bool ApplyCounts(pg_conn* c, std::vector<std::pair<CountKey, int>> changes, bool* retry,
                 std::string* error) {
  std::sort(changes.begin(), changes.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [k, delta] : changes) {
    std::string level = std::to_string(k.level), key = Num(k.key), block = std::to_string(k.block);
    Result r(Run(c, delta > 0 ? "count_up" : "count_down", {&level, &key, &block}));
    if (!r.ok()) {
      *retry = Retryable(r);
      *error = PQresultErrorMessage(r.get());
      return false;
    }
  }
  return true;
}

}  // namespace

StoreStatus PostgresStore::Insert(std::int32_t id, const NewPlayer& player) {
  Lease l(*this);
  pg_conn* c = l.get();
  std::string idText = std::to_string(id), score = Num(player.score);
  for (int attempt = 0;; ++attempt) {
    Exec(c, "BEGIN");
    bool retry = false;
    std::vector<std::pair<CountKey, int>> changes;
    {
      Result r(Run(c, "insert", {&idText, &player.username, &player.text, &score, &player.camp}));
      if (!r.ok()) {
        std::string state = r.state(), constraint = r.constraint();
        PQclear(PQexec(c, "ROLLBACK"));
        if (state == "23505")
          return constraint == "players_username_key" ? StoreStatus::NameTaken
                                                      : StoreStatus::IdTaken;
        if (!Retryable(r) || attempt >= 3) Fail(c, "insert");
        continue;
      }
      for (const CountKey& k : RankCounts(player.score, ToInt(r.at(0, 0))))
        changes.emplace_back(k, 1);
    }
    std::string error;
    if (ApplyCounts(c, changes, &retry, &error)) {
      Result commit(PQexec(c, "COMMIT"));
      if (commit.ok()) return StoreStatus::Ok;
      retry = Retryable(commit);
      error = PQresultErrorMessage(commit.get());
    }
    if (PQtransactionStatus(c) != PQTRANS_IDLE) PQclear(PQexec(c, "ROLLBACK"));
    if (!retry || attempt >= 3) throw StoreError("PostgreSQL insert: " + error);
  }
}

std::optional<PlayerRecord> PostgresStore::Find(std::int32_t id) {
  Lease l(*this);
  std::string idText = std::to_string(id);
  Result r(Run(l.get(), "find", {&idText}));
  if (!r.ok()) Fail(l.get(), "find");
  if (r.rows() == 0) return std::nullopt;
  return PlayerRecord{static_cast<std::int32_t>(ToInt(r.at(0, 0))), r.at(0, 1), r.at(0, 2),
                      ToDouble(r.at(0, 3)), r.at(0, 4)};
}

StoreStatus PostgresStore::Update(std::int32_t id, const std::string& username, double score,
                                  const std::string* camp) {
  Lease l(*this);
  pg_conn* c = l.get();
  std::string idText = std::to_string(id), scoreText = Num(score);
  for (int attempt = 0;; ++attempt) {
    Exec(c, "BEGIN");
    Result locked(Run(c, "lock", {&idText, &username}));
    if (!locked.ok()) {
      if (Retryable(locked) && attempt < 3) {
        Exec(c, "ROLLBACK");
        continue;
      }
      Fail(c, "update");
    }
    if (locked.rows() == 0) {
      Exec(c, "ROLLBACK");
      return StoreStatus::NotFound;
    }
    double old = ToDouble(locked.at(0, 0));
    std::int64_t seq = ToInt(locked.at(0, 1));
    bool ok = true;
    bool retry = false;
    std::string error;
    {
      Result r(Run(c, "update", {&idText, &scoreText, camp}));
      if (!r.ok()) {
        ok = false;
        retry = Retryable(r);
        error = PQresultErrorMessage(r.get());
      }
    }
    if (ok && old != score) {
      std::vector<std::pair<CountKey, int>> changes;
      auto before = RankCounts(old, seq), after = RankCounts(score, seq);
      for (std::size_t i = 0; i < before.size(); ++i) {
        if (before[i] == after[i]) continue;
        changes.emplace_back(before[i], -1);
        changes.emplace_back(after[i], 1);
      }
      ok = ApplyCounts(c, std::move(changes), &retry, &error);
    }
    if (ok) {
      Result commit(PQexec(c, "COMMIT"));
      if (commit.ok()) return StoreStatus::Ok;
      retry = Retryable(commit);
      error = PQresultErrorMessage(commit.get());
    }
    if (PQtransactionStatus(c) != PQTRANS_IDLE) PQclear(PQexec(c, "ROLLBACK"));
    if (!retry || attempt >= 3) throw StoreError("PostgreSQL update: " + error);
  }
}

std::optional<std::vector<RankedPlayer>> PostgresStore::Leaderboard(std::int32_t id,
                                                                    std::size_t top) {
  Lease l(*this);
  std::string idText = std::to_string(id), topText = std::to_string(top);
  Result r(Run(l.get(), "leaderboard", {&idText, &topText}));
  if (!r.ok()) Fail(l.get(), "leaderboard");
  std::vector<RankedPlayer> rows;
  std::optional<RankedPlayer> self;
  for (int i = 0; i < r.rows(); ++i) {
    RankedPlayer p{0, static_cast<std::int32_t>(ToInt(r.at(i, 1))), ToDouble(r.at(i, 2)),
                   r.at(i, 3)};
    if (ToInt(r.at(i, 0)) == 0) {
      p.sequence = static_cast<std::int64_t>(rows.size()) + 1;
      rows.push_back(std::move(p));
    } else {
      p.sequence = ToInt(r.at(i, 4));
      self = std::move(p);
    }
  }
  if (!self) return std::nullopt;
  bool shown = false;
  for (const RankedPlayer& p : rows)
    shown = shown || p.id == id;
  if (!shown) rows.push_back(std::move(*self));
  return rows;
}

std::vector<PlayerRecord> PostgresStore::All() {
  Lease l(*this);
  Result r(PQexec(l.get(), "SELECT id, username, text, score, camp FROM players ORDER BY seq"));
  if (!r.ok()) Fail(l.get(), "list");
  std::vector<PlayerRecord> out;
  out.reserve(static_cast<std::size_t>(std::max(r.rows(), 0)));
  for (int i = 0; i < r.rows(); ++i)
    out.push_back({static_cast<std::int32_t>(ToInt(r.at(i, 0))), r.at(i, 1), r.at(i, 2),
                   ToDouble(r.at(i, 3)), r.at(i, 4)});
  return out;
}

std::int64_t PostgresStore::Count() {
  Lease l(*this);
  Result r(Run(l.get(), "count_players", {}));
  if (!r.ok()) Fail(l.get(), "count");
  return ToInt(r.at(0, 0));
}

}  // namespace cg::server
