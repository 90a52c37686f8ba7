// PostgresLimits.cpp -- the limits table, its statements and the batching thread.
#include "server/PostgresLimits.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <unordered_map>

namespace cg::server {

namespace {

// Keeps limit buckets in a PostgreSQL table and mirrors the token counts it learns in local_. Take
// and GiveBack run one statement on a pooled connection and pass the counts that come back to
// local_, while TakeNear and Charge work on local_ alone and can wake the thread through SendSoon.
// That thread, in Run, collects the local changes, adds them to the table over its own connection
// and keeps them for later when that fails. Heard feeds announced rows into local_. mutex_ guards
// only stop_ and soon_, never a database call.
constexpr auto kSendEvery = std::chrono::milliseconds(100);
constexpr auto kPruneEvery = std::chrono::seconds(60);

// Refilled tokens of the row `l` at the asking time of EXCLUDED.
#define CG_REFILLED                                                     \
  "least(EXCLUDED.capacity, l.tokens + greatest(0, EXCLUDED.at - l.at)" \
  " * EXCLUDED.per_second)"
// Announces a row that ran dry: key, tokens, capacity and rate, tab-separated.
#define CG_ANNOUNCE                                                                   \
  "pg_notify('cg_limits', key || E'\\t' || tokens || E'\\t' || capacity || E'\\t' ||" \
  " per_second)"

// Takes a token from each row that holds one (creating missing rows full), in one statement.
constexpr const char* kTakeSql =
    "WITH ask AS (SELECT a.key, a.capacity, a.per_second,"
    " extract(epoch FROM clock_timestamp())::float8 AS t"
    " FROM unnest($1::text[], $2::float8[], $3::float8[]) AS a(key, capacity, per_second)),"
    " up AS (INSERT INTO cg_limits AS l (key, tokens, capacity, per_second, at, taken)"
    " SELECT key, capacity - 1, capacity, per_second, t, true FROM ask"
    " ON CONFLICT (key) DO UPDATE SET taken = " CG_REFILLED " >= 1, tokens = " CG_REFILLED
    " - CASE WHEN " CG_REFILLED
    " >= 1 THEN 1 ELSE 0 END,"
    " capacity = EXCLUDED.capacity, per_second = EXCLUDED.per_second, at = EXCLUDED.at"
    " RETURNING l.key, l.tokens, l.taken, l.capacity, l.per_second)"
    " SELECT key, tokens, taken, CASE WHEN taken AND tokens < 1 THEN " CG_ANNOUNCE " END FROM up";

// Gives a token back to each row (after a take that turned out right).
constexpr const char* kGiveSql =
    "WITH ask AS (SELECT a.key, a.capacity, a.per_second,"
    " extract(epoch FROM clock_timestamp())::float8 AS t"
    " FROM unnest($1::text[], $2::float8[], $3::float8[]) AS a(key, capacity, per_second))"
    " UPDATE cg_limits AS l SET tokens = least(ask.capacity, least(ask.capacity, l.tokens +"
    " greatest(0, ask.t - l.at) * ask.per_second) + 1), at = ask.t"
    " FROM ask WHERE l.key = ask.key RETURNING l.key, l.tokens";

// Adds each change (taken: negative) to its row; the insert carries capacity + delta, from
// which the update reads the delta back.
constexpr const char* kAddSql =
    "WITH ask AS (SELECT a.key, a.delta, a.capacity, a.per_second,"
    " extract(epoch FROM clock_timestamp())::float8 AS t"
    " FROM unnest($1::text[], $2::float8[], $3::float8[], $4::float8[])"
    " AS a(key, delta, capacity, per_second)),"
    " up AS (INSERT INTO cg_limits AS l (key, tokens, capacity, per_second, at, taken)"
    " SELECT key, capacity + delta, capacity, per_second, t, false FROM ask"
    " ON CONFLICT (key) DO UPDATE SET tokens = " CG_REFILLED
    " + (EXCLUDED.tokens - EXCLUDED.capacity),"
    " capacity = EXCLUDED.capacity, per_second = EXCLUDED.per_second, at = EXCLUDED.at"
    " RETURNING l.key, l.tokens, l.capacity, l.per_second)"
    " SELECT key, least(tokens, capacity), CASE WHEN tokens < 1 THEN " CG_ANNOUNCE " END FROM up";

// Full rows say nothing a missing row would not.
constexpr const char* kPruneSql =
    "DELETE FROM cg_limits WHERE least(capacity, tokens +"
    " (extract(epoch FROM clock_timestamp())::float8 - at) * per_second) >= capacity";

#undef CG_REFILLED
#undef CG_ANNOUNCE

// Three parallel arrays for unnest, which joins them by position: entry i of each describes the
// same bucket, so all three must be filled in one order.
struct BucketArrays {
  std::string keys, capacities, rates;
  explicit BucketArrays(const std::vector<LimitBucket>& buckets) {
    std::vector<std::optional<std::string>> k, c, r;
    for (const LimitBucket& b : buckets) {
      k.emplace_back(b.key);
      c.emplace_back(pg::Num(b.rule.capacity));
      r.emplace_back(pg::Num(b.rule.perSecond));
    }
    keys = pg::TextArray(k);
    capacities = pg::TextArray(c);
    rates = pg::TextArray(r);
  }
};

}  // namespace

PostgresLimits::PostgresLimits(pg::Pool& pool, const std::string& url, int timeoutSeconds)
    : pool_(pool), url_(url), timeoutSeconds_(timeoutSeconds) {
  thread_ = std::thread([this] { Run(); });
}

PostgresLimits::~PostgresLimits() {
  {
    // Set under the mutex, so Run cannot test its condition, miss the change and then go to sleep.
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

// Only what callers run on pooled connections is listed; the add and prune statements are prepared
// on the thread's own connection.
std::vector<pg::Named> PostgresLimits::PoolStatements() {
  return {{"limit_take", kTakeSql}, {"limit_give", kGiveSql}};
}

// Each bucket is decided by itself: a refusal in one does not undo the token taken from another.
// With capacity 5 and 0.2 tokens a second, a row left at 0.4 four seconds ago refills to 1.2, so
// the take succeeds, 0.2 stays, and the row is announced because less than one token is left. The
// keys of one call must differ, since PostgreSQL rejects an ON CONFLICT DO UPDATE that meets the
// same row twice.
std::vector<bool> PostgresLimits::Take(const std::vector<LimitBucket>& buckets) {
  std::vector<LimitBucket> asked;
  for (const LimitBucket& b : buckets)
    if (b.rule.capacity > 0.0) asked.push_back(b);
  // A capacity of zero or less means no limit: such a bucket is not sent and keeps this initial
  // true.
  std::vector<bool> taken(buckets.size(), true);
  if (asked.empty()) return taken;
  BucketArrays arrays(asked);
  // Looked up by key, because the order of the returned rows is not promised to match the order
  // asked.
  std::unordered_map<std::string, std::pair<bool, double>> rows;
  {
    pg::Pool::Lease l(pool_);
    pg::Result r(pg::Run(l.get(), "limit_take", {&arrays.keys, &arrays.capacities, &arrays.rates}));
    if (!r.ok()) pg::Fail(l.get(), "limits");
    for (int i = 0; i < r.rows(); ++i)
      rows[r.at(i, 0)] = {r.at(i, 2)[0] == 't', pg::ToDouble(r.at(i, 1))};
  }
  for (std::size_t i = 0; i < buckets.size(); ++i) {
    if (buckets[i].rule.capacity <= 0.0) continue;
    auto it = rows.find(buckets[i].key);
    if (it == rows.end()) throw StoreError("PostgreSQL limits: a bucket went missing");
    taken[i] = it->second.first;
    local_.Learn(buckets[i], it->second.second);
  }
  return taken;
}

// The flag makes the thread's wait condition true, so a wake-up sent while it is busy with a batch
// still counts on its next round.
void PostgresLimits::SendSoon() {
  {
    std::lock_guard lock(mutex_);
    soon_ = true;
  }
  wake_.notify_one();
}

std::vector<bool> PostgresLimits::TakeNear(const std::vector<LimitBucket>& buckets) {
  // Decided from the copy alone, so the caller does not wait on the database; the table gets the
  // change with a later batch.
  std::vector<bool> taken = local_.TakeNear(buckets);
  // A refusal here is news for the other servers: send it now.
  if (std::find(taken.begin(), taken.end(), false) != taken.end()) SendSoon();
  return taken;
}

void PostgresLimits::Charge(const std::vector<LimitBucket>& buckets) {
  // The charge is recorded before the thread is woken, so the batch that this wake-up starts can
  // find it.
  local_.Charge(buckets);
  SendSoon();  // a wrong guess counts everywhere as soon as it can
}

// The statement refills and caps the row, adds one token and caps it again: at capacity 5, a row
// refilled to 4.7 becomes 5, not 5.7. It only updates, so a key without a row is left alone, which
// is right because a missing row counts as full.
void PostgresLimits::GiveBack(const std::vector<LimitBucket>& buckets) {
  std::vector<LimitBucket> given;
  for (const LimitBucket& b : buckets)
    if (b.rule.capacity > 0.0) given.push_back(b);
  if (given.empty()) return;
  BucketArrays arrays(given);
  pg::Pool::Lease l(pool_);
  pg::Result r(pg::Run(l.get(), "limit_give", {&arrays.keys, &arrays.capacities, &arrays.rates}));
  if (!r.ok()) pg::Fail(l.get(), "limits");
  for (int i = 0; i < r.rows(); ++i)
    for (const LimitBucket& b : given)
      if (b.key == r.at(i, 0)) local_.Learn(b, pg::ToDouble(r.at(i, 1)));
}

// The payload is key, tokens, capacity and rate with tabs between them, in the order the SQL
// announces them. A missing tab leaves the later parts empty, and the payload is then dropped. A
// key must not hold a tab itself, or the numbers would shift by one field.
void PostgresLimits::Heard(const char* payload) {
  std::string_view text(payload);
  std::string_view parts[4];
  for (auto& part : parts) {
    std::size_t tab = text.find('\t');
    part = text.substr(0, tab);
    text = tab == std::string_view::npos ? std::string_view() : text.substr(tab + 1);
  }
  if (parts[0].empty() || parts[3].empty()) return;
  // The views are not zero-terminated, so each number is copied into a string before it is passed
  // on as a C string.
  LimitBucket b{std::string(parts[0]), LimitRule{pg::ToDouble(std::string(parts[2]).c_str()),
                                                 pg::ToDouble(std::string(parts[3]).c_str())}};
  local_.Learn(b, pg::ToDouble(std::string(parts[1]).c_str()));
}

// Adds a batch of deltas in one statement. With capacity 5 and a delta of -2 the insert carries 3,
// so a missing row starts at 3, while a row refilled to 1.5 gets 3 - 5 added and ends at -0.5.
// Tokens may thus go below zero, and that debt must refill before a take succeeds. As in Take, a
// key may appear only once in a batch.
void PostgresLimits::SendChanges(PGconn* c, const std::vector<LocalLimits::Change>& changes) {
  std::vector<LimitBucket> buckets;
  std::vector<std::optional<std::string>> deltas;
  for (const auto& change : changes) {
    buckets.push_back(change.bucket);
    deltas.emplace_back(pg::Num(change.delta));
  }
  BucketArrays arrays(buckets);
  std::string deltaArray = pg::TextArray(deltas);
  pg::Result r(
      pg::Run(c, "limit_add", {&arrays.keys, &deltaArray, &arrays.capacities, &arrays.rates}));
  if (!r.ok()) pg::Fail(c, "limits");
  std::unordered_map<std::string, double> tokens;
  for (int i = 0; i < r.rows(); ++i)
    tokens[r.at(i, 0)] = pg::ToDouble(r.at(i, 1));
  // The table's count includes what other servers took, so the local copy is brought up to it.
  for (const LimitBucket& b : buckets)
    if (auto it = tokens.find(b.key); it != tokens.end()) local_.Learn(b, it->second);
}

void PostgresLimits::Run() {
  PGconn* c = nullptr;
  auto lastPrune = std::chrono::steady_clock::now();
  // Gives back the open connection or makes a new one. c is set to null before connecting, so a
  // throw leaves no closed pointer behind, and it takes the new connection only once the
  // statements are prepared.
  auto connected = [&] {
    if (c && PQstatus(c) == CONNECTION_OK) return c;
    PQfinish(c);
    c = nullptr;
    PGconn* fresh = pg::Connect(url_, timeoutSeconds_);
    try {
      pg::PrepareAll(fresh, {{"limit_add", kAddSql}, {"limit_prune", kPruneSql}});
    } catch (...) {
      PQfinish(fresh);
      throw;
    }
    return c = fresh;
  };
  std::unique_lock lock(mutex_);
  while (!stop_) {
    wake_.wait_for(lock, kSendEvery, [&] { return stop_ || soon_; });
    // Cleared before the changes are collected: a charge that arrives during the sending sets it
    // again and gets a round of its own without the 100 ms wait.
    soon_ = false;
    // The lock is dropped for the database work, so SendSoon and the destructor do not have to
    // wait for a slow statement to get it.
    lock.unlock();
    bool failed = false;
    std::vector<LocalLimits::Change> changes = local_.TakeChanges();
    if (!changes.empty()) {
      try {
        SendChanges(connected(), changes);
      } catch (const std::exception& e) {
        // What could not be sent goes with the next batch.
        local_.KeepChanges(changes);
        spdlog::warn("PostgreSQL limits: {}", e.what());
        failed = true;
      }
    }
    auto now = std::chrono::steady_clock::now();
    if (!failed && now - lastPrune >= kPruneEvery) {
      // Moved on before the attempt, so a prune that fails is tried again after a minute and not
      // on every round.
      lastPrune = now;
      try {
        pg::Result r(pg::Run(connected(), "limit_prune", {}));
      } catch (const std::exception& e) {
        spdlog::warn("PostgreSQL limits: {}", e.what());
      }
    }
    lock.lock();
    // After a failed batch only stop_ ends this pause; soon_ does not, so a stream of charges
    // cannot drive reconnects without a break.
    if (failed) wake_.wait_for(lock, std::chrono::seconds(1), [&] { return stop_; });
  }
  lock.unlock();
  PQfinish(c);
}

}  // namespace cg::server
