// PostgresStore.cpp -- schema, migrations, prepared statements and the rank query of the
// shared store.
#include "server/PostgresStore.h"

#include <libpq-fe.h>

#include <array>
#include <charconv>
#include <cstring>

namespace cg::server {

namespace {

// Each step takes the database from the version before it to its own, in one transaction
// under an advisory lock, so servers starting together migrate once.
constexpr std::array<const char*, PostgresStore::kSchemaVersion> kMigrations = {
    // 1: players, and how many players hold each score: the rank of a score is the sum of the
    // counts above it, so it costs the distinct scores above, not the players.
    "CREATE TABLE players ("
    " seq BIGSERIAL PRIMARY KEY,"
    " id INTEGER NOT NULL UNIQUE,"
    " username TEXT NOT NULL UNIQUE,"
    " text TEXT NOT NULL,"
    " score DOUBLE PRECISION NOT NULL,"
    " camp TEXT NOT NULL,"
    " created_at TIMESTAMPTZ NOT NULL DEFAULT now());"
    "CREATE INDEX players_rank ON players (score DESC, seq ASC);"
    "CREATE TABLE score_counts ("
    " score DOUBLE PRECISION PRIMARY KEY,"
    " players BIGINT NOT NULL CHECK (players > 0));",
    // 2: when each player last uploaded, so stale accounts can be found.
    "ALTER TABLE players ADD COLUMN updated_at TIMESTAMPTZ;",
};
constexpr long long kMigrationLock = 0x43475356;  // "CGSV"

// The statements every connection prepares.
struct Named {
  const char* name;
  const char* sql;
};
constexpr Named kStatements[] = {
    {"insert",
     "WITH added AS (INSERT INTO players (id, username, text, score, camp)"
     " VALUES ($1, $2, $3, $4, $5) RETURNING score)"
     " INSERT INTO score_counts (score, players) SELECT score, 1 FROM added"
     " ON CONFLICT (score) DO UPDATE SET players = score_counts.players + 1"},
    {"find", "SELECT id, username, text, score, camp FROM players WHERE id = $1"},
    {"lock", "SELECT score FROM players WHERE id = $1 AND username = $2 FOR UPDATE"},
    {"update",
     "UPDATE players SET score = $2, camp = COALESCE($3, camp), updated_at = now()"
     " WHERE id = $1"},
    {"count_up",
     "INSERT INTO score_counts (score, players) VALUES ($1, 1)"
     " ON CONFLICT (score) DO UPDATE SET players = score_counts.players + 1"},
    {"count_down",
     "WITH down AS (UPDATE score_counts SET players = players - 1 WHERE score = $1"
     " AND players > 1 RETURNING 1)"
     " DELETE FROM score_counts WHERE score = $1 AND players = 1 AND NOT EXISTS (SELECT 1 FROM "
     "down)"},
    // One statement, so the top rows and the player's own rank come from one snapshot.
    {"leaderboard",
     "WITH me AS (SELECT id, score, seq, username FROM players WHERE id = $1),"
     " top AS (SELECT id, score, seq, username FROM players ORDER BY score DESC, seq ASC"
     " LIMIT $2)"
     " SELECT 0, id, score, username, 0::bigint FROM top"
     " UNION ALL"
     " SELECT 1, me.id, me.score, me.username,"
     " 1 + COALESCE((SELECT sum(players) FROM score_counts c WHERE c.score > me.score), 0)"
     " + (SELECT count(*) FROM players q WHERE q.score = me.score AND q.seq < me.seq)"
     " FROM me"},
    {"count", "SELECT count(*) FROM players"},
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
      Exec(c.conn, kMigrations[static_cast<std::size_t>(v)]);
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

StoreStatus PostgresStore::Insert(std::int32_t id, const NewPlayer& player) {
  Lease l(*this);
  std::string idText = std::to_string(id), score = Num(player.score);
  for (int attempt = 0;; ++attempt) {
    Result r(
        Run(l.get(), "insert", {&idText, &player.username, &player.text, &score, &player.camp}));
    if (r.ok()) return StoreStatus::Ok;
    if (r.state() == "23505")
      return r.constraint() == "players_username_key" ? StoreStatus::NameTaken
                                                      : StoreStatus::IdTaken;
    if (!Retryable(r) || attempt >= 3) Fail(l.get(), "insert");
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
    bool ok = true;
    bool retry = false;
    auto step = [&](const char* name, std::initializer_list<const std::string*> params) {
      if (!ok) return;
      Result r(Run(c, name, params));
      if (!r.ok()) {
        ok = false;
        retry = Retryable(r);
      }
    };
    step("update", {&idText, &scoreText, camp});
    if (old != score) {
      // Count rows are locked in score order, so two uploads crossing each other's scores
      // cannot deadlock.
      std::string oldText = Num(old);
      if (old < score) {
        step("count_down", {&oldText});
        step("count_up", {&scoreText});
      } else {
        step("count_up", {&scoreText});
        step("count_down", {&oldText});
      }
    }
    if (ok) {
      Result commit(PQexec(c, "COMMIT"));
      if (commit.ok()) return StoreStatus::Ok;
      retry = Retryable(commit);
    }
    if (PQtransactionStatus(c) != PQTRANS_IDLE) PQclear(PQexec(c, "ROLLBACK"));
    if (!retry || attempt >= 3) Fail(c, "update");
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
  for (int i = 0; i < r.rows(); ++i)
    out.push_back({static_cast<std::int32_t>(ToInt(r.at(i, 0))), r.at(i, 1), r.at(i, 2),
                   ToDouble(r.at(i, 3)), r.at(i, 4)});
  return out;
}

std::int64_t PostgresStore::Count() {
  Lease l(*this);
  Result r(Run(l.get(), "count", {}));
  if (!r.ok()) Fail(l.get(), "count");
  return ToInt(r.at(0, 0));
}

}  // namespace cg::server
