// PostgresStore.cpp -- schema, migrations, the group commit with its announcements, the reads
// and the index's reload of the shared store.
#include "server/PostgresStore.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

namespace cg::server {

namespace {

// Each step takes the database from the version before it to its own, in one transaction
// under an advisory lock, so servers starting together migrate once.
constexpr std::array<const char*, PostgresStore::kSchemaVersion> kPostgresMigrations = {
    // 1: players, and the per-score counts ranks were once read from.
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
    // 3: every server ranks from its own index, kept in step by announcements that carry each
    // player's write count (rev) and the mark of the address of the last write; the counts
    // and the rank order on disk go. The limits every server shares live in a table that
    // needs no log (after a crash it starts empty, which only forgives).
    "ALTER TABLE players ADD COLUMN rev BIGINT NOT NULL DEFAULT 0,"
    " ADD COLUMN writer BIGINT NOT NULL DEFAULT 0;"
    "DROP INDEX IF EXISTS players_rank;"
    "DROP TABLE IF EXISTS rank_counts;"
    "CREATE UNLOGGED TABLE cg_limits ("
    " key TEXT PRIMARY KEY,"
    " tokens DOUBLE PRECISION NOT NULL,"
    " capacity DOUBLE PRECISION NOT NULL,"
    " per_second DOUBLE PRECISION NOT NULL,"
    " at DOUBLE PRECISION NOT NULL,"
    " taken BOOLEAN NOT NULL DEFAULT false);",
};
// An advisory lock holds back only those who ask for the same number, so it must stay the same
// across server versions that may start together.
constexpr long long kMigrationLock = 0x43475356;  // "CGSV"

// The writer's statements: a whole group's registrations and uploads each in one statement
// over arrays, and the announcement of what was committed.
const std::vector<pg::Named> kWriterStatements = {
    {"insert_group",
     "INSERT INTO players (id, username, text, score, camp, writer)"
     " SELECT * FROM unnest($1::int[], $2::text[], $3::text[], $4::float8[], $5::text[],"
     " $6::bigint[]) ON CONFLICT DO NOTHING RETURNING id, seq"},
    {"names_taken", "SELECT username FROM players WHERE username = ANY($1::text[])"},
    // In number order, so two servers' groups lock shared rows in one order.
    {"update_group",
     "UPDATE players AS p SET score = u.score, camp = COALESCE(u.camp, p.camp),"
     " writer = u.writer, rev = p.rev + 1, updated_at = now()"
     " FROM (SELECT * FROM unnest($1::int[], $2::text[], $3::float8[], $4::text[], $5::bigint[])"
     " AS t(id, username, score, camp, writer) ORDER BY id) AS u"
     " WHERE p.id = u.id AND p.username = u.username RETURNING p.id, p.seq, p.rev"},
    {"announce", "SELECT pg_notify('cg_players', x) FROM unnest($1::text[]) AS x"},
};

// Both statements select the same columns in the same order, because RecordAt reads them by
// position.
const std::vector<pg::Named> kReadStatements = {
    {"find", "SELECT id, username, text, score, camp, seq FROM players WHERE id = $1"},
    {"page",
     "SELECT id, username, text, score, camp, seq FROM players WHERE seq > $1"
     " ORDER BY seq LIMIT $2"},
};

// A payload stays under PostgreSQL's 8000 bytes.
constexpr std::size_t kMaxAnnouncement = 7000;

std::string Decimal(std::int64_t v) {
  return std::to_string(v);
}

std::string Unsigned(std::uint64_t v) {
  return std::to_string(v);
}

// "id seq score rev writer username", one committed player a line.
void AnnounceLine(std::string& out, const PendingWrite& w) {
  out += Decimal(w.id);
  out += ' ';
  out += Decimal(w.seq);
  out += ' ';
  out += pg::Num(w.score);
  out += ' ';
  out += Decimal(w.rev);
  out += ' ';
  // Written as an unsigned number, as Heard parses it, although the table column holds the same
  // bits as a signed bigint.
  out += Unsigned(w.writer);
  out += ' ';
  // The name goes last so that it may contain spaces: the reader takes the whole rest of the line.
  // A newline in it would end the line early.
  out += w.username;
  out += '\n';
}

// Row i must have the column order of kReadStatements.
PlayerRecord RecordAt(const pg::Result& r, int i) {
  return PlayerRecord{static_cast<std::int32_t>(pg::ToInt(r.at(i, 0))),
                      r.at(i, 1),
                      r.at(i, 2),
                      pg::ToDouble(r.at(i, 3)),
                      r.at(i, 4),
                      pg::ToInt(r.at(i, 5))};
}

}  // namespace

// The order of the steps matters. Migration comes before the prepares, which name columns the last
// migration adds; the pool comes before the limits that borrow from it; and the follower comes
// after the limits, since its thread passes announcements to them. The follower's constructor
// returns only after a first Reload, so the index is filled by the time the store is ready.
PostgresStore::PostgresStore(const std::string& url, int connections, int timeoutSeconds)
    : url_(url), timeoutSeconds_(timeoutSeconds) {
  try {
    writer_ = pg::Connect(url_, timeoutSeconds_);
    Migrate(writer_);
    pg::PrepareAll(writer_, kWriterStatements);
    std::vector<pg::Named> reads = kReadStatements;
    for (const pg::Named& s : PostgresLimits::PoolStatements())
      reads.push_back(s);
    pool_ = std::make_unique<pg::Pool>(url_, std::max(1, connections), timeoutSeconds_, reads);
    limits_ = std::make_unique<PostgresLimits>(*pool_, url_, timeoutSeconds_);
    follower_ = std::make_unique<PostgresFollower>(
        url_, timeoutSeconds_, std::vector<std::string>{kChannel, PostgresLimits::kChannel},
        [this](PGconn* c) { Reload(c); },
        [this](const char* channel, const char* payload) { Heard(channel, payload); });
  } catch (...) {
    // The destructor does not run when a constructor throws, so the parts are taken down here,
    // users before what they use, and the raw writer connection is closed by hand.
    follower_.reset();
    limits_.reset();
    pool_.reset();
    PQfinish(writer_);
    throw;
  }
  // Started last, when nothing in the constructor can fail any more and the connection it commits
  // on is ready.
  StartWriter();
}

PostgresStore::~PostgresStore() {
  // The writer stops first because CommitGroup uses writer_. The follower goes before the limits,
  // since its thread calls them, and the limits go before the pool they refer to.
  StopWriter();
  follower_.reset();
  limits_.reset();
  pool_.reset();
  PQfinish(writer_);
}

// Schema changes are transactional in PostgreSQL, so a failing step takes back the earlier ones
// and the version number with them.
void PostgresStore::Migrate(PGconn* c) {
  pg::Exec(c, "BEGIN");
  try {
    // Held until the transaction ends, by commit or rollback. The version is read only after the
    // lock is granted, so a server that had to wait sees what the first one committed and has no
    // steps left to run.
    pg::Exec(c, ("SELECT pg_advisory_xact_lock(" + std::to_string(kMigrationLock) + ")").c_str());
    pg::Exec(c, "CREATE TABLE IF NOT EXISTS cg_schema_version (version INTEGER NOT NULL)");
    int version = 0;
    {
      pg::Result r(PQexec(c, "SELECT version FROM cg_schema_version"));
      if (!r.ok()) pg::Fail(c, "reading the schema version");
      // A new table has no row: version 0 is recorded, and every step runs.
      if (r.rows() == 0)
        pg::Exec(c, "INSERT INTO cg_schema_version VALUES (0)");
      else
        version = static_cast<int>(pg::ToInt(r.at(0, 0)));
    }
    // A newer server's schema may lack what these statements need, so the start is refused before
    // anything is changed.
    if (version > kSchemaVersion)
      throw StoreError("the PostgreSQL store has schema version " + std::to_string(version) +
                       ", newer than this server's " + std::to_string(kSchemaVersion));
    // The step at index v leads from version v to v + 1: a database at version 1 starts with index
    // 1 and records 2. New steps therefore go at the end, and those already released must keep
    // their places.
    for (int v = version; v < kSchemaVersion; ++v) {
      pg::Exec(c, kPostgresMigrations[static_cast<std::size_t>(v)]);
      pg::Exec(c, ("UPDATE cg_schema_version SET version = " + std::to_string(v + 1)).c_str());
    }
    pg::Exec(c, "COMMIT");
  } catch (...) {
    // The result is dropped on purpose, so the first error is the one that reaches the caller.
    PQclear(PQexec(c, "ROLLBACK"));
    throw;
  }
}

// Builds a complete index from one snapshot of the table. The cursor lives only inside the
// transaction and hands out the rows in portions, so the client never holds the whole result:
// 120000 players come as 50000, 50000, 20000 and an empty fetch that ends the loop.
void PostgresStore::Reload(PGconn* c) {
  pg::Exec(c, "BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY");
  try {
    pg::Exec(c,
             "DECLARE cg_index NO SCROLL CURSOR FOR"
             " SELECT id, seq, score, rev, writer, username FROM players");
    // Filled on the side and swapped in after the last row, so a read that breaks off leaves the
    // present index in place.
    auto fresh = std::make_unique<RankIndex>();
    for (;;) {
      pg::Result r(PQexec(c, "FETCH FORWARD 50000 FROM cg_index"));
      if (!r.ok()) pg::Fail(c, "reading players");
      if (r.rows() == 0) break;
      for (int i = 0; i < r.rows(); ++i)
        fresh->Put(static_cast<std::int32_t>(pg::ToInt(r.at(i, 0))), pg::ToInt(r.at(i, 1)),
                   pg::ToDouble(r.at(i, 2)), pg::ToInt(r.at(i, 3)),
                   std::bit_cast<std::uint64_t>(pg::ToInt(r.at(i, 4))), r.at(i, 5));
    }
    pg::Exec(c, "COMMIT");
    IndexReplace(std::move(fresh));
  } catch (...) {
    PQclear(PQexec(c, "ROLLBACK"));
    throw;
  }
}

// Runs on the follower's thread and sorts announcements by channel; those of other channels are
// ignored. PostgreSQL also delivers to this server's own listening connection, so the writes
// committed here come back through this path as well.
void PostgresStore::Heard(const char* channel, const char* payload) {
  if (std::strcmp(channel, PostgresLimits::kChannel) == 0) return limits_->Heard(payload);
  if (std::strcmp(channel, kChannel) != 0) return;
  std::string_view text(payload);
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    std::string_view f[6];
    std::size_t at = 0;
    // Cuts five fields at single spaces and leaves the rest as the name: "7 42 1500 3 99 Ann Lee"
    // gives id 7, seq 42, score 1500, rev 3, writer 99 and the name "Ann Lee". With too few spaces
    // the remaining fields stay empty, fail to parse, and the line is skipped without losing the
    // others.
    for (int i = 0; i < 5; ++i) {
      std::size_t space = line.find(' ', at);
      if (space == std::string_view::npos) break;
      f[i] = line.substr(at, space - at);
      at = space + 1;
    }
    f[5] = line.substr(std::min(at, line.size()));
    if (f[5].empty()) continue;
    // from_chars needs no terminating zero and ignores the locale, so it can read straight from
    // the views. An empty field counts as an error.
    auto number = [](std::string_view s, auto& v) {
      return std::from_chars(s.data(), s.data() + s.size(), v).ec == std::errc();
    };
    std::int32_t id = 0;
    std::int64_t seq = 0, rev = 0;
    std::uint64_t writer = 0;
    double score = 0.0;
    if (!number(f[0], id) || !number(f[1], seq) || !number(f[2], score) || !number(f[3], rev) ||
        !number(f[4], writer))
      continue;
    // rev travels with the row, since a reload and an announcement can both bring the same write.
    IndexPut(id, seq, score, rev, writer, std::string(f[5]));
  }
}

// Returns the writer connection outside a transaction and with its statements prepared, which
// TryCommit relies on for its BEGIN.
PGconn* PostgresStore::Writer() {
  // A group that failed half-way may have left its transaction open.
  if (PQstatus(writer_) == CONNECTION_OK && PQtransactionStatus(writer_) != PQTRANS_IDLE)
    PQclear(PQexec(writer_, "ROLLBACK"));
  if (PQstatus(writer_) != CONNECTION_OK) {
    PQreset(writer_);
    if (PQstatus(writer_) != CONNECTION_OK) pg::Fail(writer_, "connection lost");
    // A reset opens a new session, which has lost the wait limits and the prepared statements of
    // the old one, so both are set up again.
    pg::LimitWaits(writer_, timeoutSeconds_);
    pg::PrepareAll(writer_, kWriterStatements);
  }
  return writer_;
}

// Commits the whole group in one transaction. True means committed, false means rolled back but
// worth another try, and any other failure throws. The statuses, seq and rev are written into the
// group before the commit, so they count only after true; a new attempt sets them again.
bool PostgresStore::TryCommit(std::vector<PendingWrite>& group, std::string* error) {
  PGconn* c = Writer();
  // The error is copied and judged before the rollback, which leaves the connection ready for the
  // next BEGIN.
  auto failed = [&](const pg::Result& r) {
    *error = r.error();
    bool retry = pg::Retryable(r);
    PQclear(PQexec(c, "ROLLBACK"));
    if (!retry) throw StoreError("PostgreSQL write: " + *error);
    return false;
  };
  pg::Exec(c, "BEGIN");
  // Pointers into the group, so the results land in the caller's own entries and the group keeps
  // its order.
  std::vector<PendingWrite*> inserts, updates;
  for (PendingWrite& w : group)
    (w.insert ? inserts : updates).push_back(&w);
  if (!inserts.empty()) {
    std::vector<std::optional<std::string>> ids, names, texts, scores, camps, writers;
    for (PendingWrite* w : inserts) {
      ids.emplace_back(Decimal(w->id));
      names.emplace_back(w->username);
      texts.emplace_back(w->text);
      scores.emplace_back(pg::Num(w->score));
      camps.emplace_back(w->camp);
      // The column is a signed bigint, so the 64 bits are reinterpreted, not converted: the
      // largest unsigned value is stored as -1, and Reload casts it back.
      writers.emplace_back(Decimal(std::bit_cast<std::int64_t>(w->writer)));
    }
    std::string a[6] = {pg::TextArray(ids),    pg::TextArray(names), pg::TextArray(texts),
                        pg::TextArray(scores), pg::TextArray(camps), pg::TextArray(writers)};
    pg::Result r(pg::Run(c, "insert_group", {&a[0], &a[1], &a[2], &a[3], &a[4], &a[5]}));
    if (!r.ok()) return failed(r);
    // ON CONFLICT DO NOTHING returns only the rows it inserted, so a number missing here lost to
    // an existing id or name.
    std::unordered_map<std::int32_t, std::int64_t> seqs;
    for (int i = 0; i < r.rows(); ++i)
      seqs[static_cast<std::int32_t>(pg::ToInt(r.at(i, 0)))] = pg::ToInt(r.at(i, 1));
    std::vector<std::optional<std::string>> losers;
    for (PendingWrite* w : inserts) {
      // A group holds one write per number, so a number's row is that write's.
      auto it = seqs.find(w->id);
      if (it != seqs.end()) {
        w->status = StoreStatus::Ok;
        w->seq = it->second;
        // Matches the column's default; each later upload adds one.
        w->rev = 0;
      } else {
        // Provisional: the name look-up below can turn it into NameTaken, which therefore wins
        // when both number and name are in use.
        w->status = StoreStatus::IdTaken;
        losers.emplace_back(w->username);
      }
    }
    if (!losers.empty()) {
      std::string names = pg::TextArray(losers);
      // Runs in the same transaction, so it also sees names inserted a moment ago: of two
      // registrations in one group with the same name, the one that lost gets NameTaken.
      pg::Result taken(pg::Run(c, "names_taken", {&names}));
      if (!taken.ok()) return failed(taken);
      std::unordered_set<std::string> inUse;
      for (int i = 0; i < taken.rows(); ++i)
        inUse.insert(taken.at(i, 0));
      for (PendingWrite* w : inserts)
        if (w->status == StoreStatus::IdTaken && inUse.count(w->username))
          w->status = StoreStatus::NameTaken;
    }
  }
  if (!updates.empty()) {
    // Puts the arrays in number order as well; only the pointers move.
    std::sort(updates.begin(), updates.end(),
              [](const PendingWrite* x, const PendingWrite* y) { return x->id < y->id; });
    std::vector<std::optional<std::string>> ids, names, scores, camps, writers;
    for (PendingWrite* w : updates) {
      ids.emplace_back(Decimal(w->id));
      names.emplace_back(w->username);
      scores.emplace_back(pg::Num(w->score));
      // An upload without a camp has to arrive as NULL, for which COALESCE keeps the stored value.
      camps.emplace_back(w->camp);
      writers.emplace_back(Decimal(std::bit_cast<std::int64_t>(w->writer)));
    }
    std::string a[5] = {pg::TextArray(ids), pg::TextArray(names), pg::TextArray(scores),
                        pg::TextArray(camps), pg::TextArray(writers)};
    pg::Result r(pg::Run(c, "update_group", {&a[0], &a[1], &a[2], &a[3], &a[4]}));
    if (!r.ok()) return failed(r);
    // The update matches number and name together, so a missing row means NotFound, whether the
    // number is unknown or the name is another one.
    std::unordered_map<std::int32_t, std::pair<std::int64_t, std::int64_t>> rows;
    for (int i = 0; i < r.rows(); ++i)
      rows[static_cast<std::int32_t>(pg::ToInt(r.at(i, 0)))] = {pg::ToInt(r.at(i, 1)),
                                                                pg::ToInt(r.at(i, 2))};
    for (PendingWrite* w : updates) {
      auto it = rows.find(w->id);
      w->status = it == rows.end() ? StoreStatus::NotFound : StoreStatus::Ok;
      // The database counts rev up, so the announcement has to carry the returned value.
      if (it != rows.end()) std::tie(w->seq, w->rev) = it->second;
    }
  }
  // Announced in the same transaction: the other servers hear of it once, and only if it
  // commits.
  std::vector<std::optional<std::string>> announcements;
  std::string current;
  // Only writes that took effect are announced, packed several to a payload. The size is checked
  // after a line is added: 6950 bytes plus a line of 80 closes the payload at 7030. A payload can
  // thus pass the limit by at most one line, and that line must fit in the room left below 8000.
  for (const PendingWrite& w : group) {
    if (w.status != StoreStatus::Ok) continue;
    AnnounceLine(current, w);
    if (current.size() > kMaxAnnouncement) {
      announcements.emplace_back(std::move(current));
      // A moved-from string has no promised content, so it is emptied before the next line is
      // added.
      current.clear();
    }
  }
  if (!current.empty()) announcements.emplace_back(std::move(current));
  if (!announcements.empty()) {
    std::string payloads = pg::TextArray(announcements);
    pg::Result r(pg::Run(c, "announce", {&payloads}));
    if (!r.ok()) return failed(r);
  }
  // Any failure up to here has left through failed(), so the commit is reached only when every
  // statement succeeded.
  pg::Result commit(PQexec(c, "COMMIT"));
  if (!commit.ok()) return failed(commit);
  return true;
}

// Tries up to four times, without a pause, for errors that pg::Retryable accepts; others leave
// TryCommit as a StoreError at once. After the fourth failure the last error's text is thrown.
void PostgresStore::CommitGroup(std::vector<PendingWrite>& group) {
  std::string error;
  for (int attempt = 0; attempt < 4; ++attempt)
    if (TryCommit(group, &error)) return;
  throw StoreError("PostgreSQL write: " + error);
}

// Reads the table, not the index, which does not hold the text and camp fields. The id is unique,
// so there is one row or none.
std::optional<PlayerRecord> PostgresStore::Find(std::int32_t id) {
  pg::Pool::Lease l(*pool_);
  std::string idText = std::to_string(id);
  pg::Result r(pg::Run(l.get(), "find", {&idText}));
  if (!r.ok()) pg::Fail(l.get(), "find");
  if (r.rows() == 0) return std::nullopt;
  return RecordAt(r, 0);
}

// Continues by seq instead of an offset, so gaps in the numbering do no harm and later pages need
// not step over earlier rows. Pass the last seq received to get the next page, or 0 for the first.
std::vector<PlayerRecord> PostgresStore::Page(std::int64_t afterSeq, std::size_t limit) {
  pg::Pool::Lease l(*pool_);
  std::string after = std::to_string(afterSeq), count = std::to_string(limit);
  pg::Result r(pg::Run(l.get(), "page", {&after, &count}));
  if (!r.ok()) pg::Fail(l.get(), "list");
  std::vector<PlayerRecord> out;
  out.reserve(static_cast<std::size_t>(std::max(r.rows(), 0)));
  for (int i = 0; i < r.rows(); ++i)
    out.push_back(RecordAt(r, i));
  return out;
}

int PostgresStore::SchemaVersion() {
  pg::Pool::Lease l(*pool_);
  pg::Result r(PQexec(l.get(), "SELECT version FROM cg_schema_version"));
  // Migrate leaves exactly one row in this table, so any other count is treated as a fault.
  if (!r.ok() || r.rows() != 1) pg::Fail(l.get(), "reading the schema version");
  return static_cast<int>(pg::ToInt(r.at(0, 0)));
}

}  // namespace cg::server
