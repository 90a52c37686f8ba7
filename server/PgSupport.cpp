// PgSupport.cpp -- connections with timeouts, the pool, results and parameter texts.
#include "server/PgSupport.h"

#include <charconv>
#include <cstring>

namespace cg::server::pg {

// Wraps libpq for the stores: results, parameter texts, connections with time limits, and a pool.
// The pool opens and prepares its connections up front; a Lease takes one and its destructor hands
// it back. Failures are thrown as StoreError and a wait that runs out as StoreBusy, but Run
// returns its result unchecked, for the caller to test and clear. A connection seen to be broken
// is reset in Acquire and then gets its settings and statements again, because a new session has
// neither.
bool Result::ok() const {
  ExecStatusType s = PQresultStatus(r_);
  return s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK;
}

std::string Result::state() const {
  const char* s = PQresultErrorField(r_, PG_DIAG_SQLSTATE);
  // A result without an error has no such field, and a string must not be built from a null
  // pointer.
  return s ? s : "";
}

std::string Result::error() const {
  std::string reason = PQresultErrorMessage(r_);
  while (!reason.empty() && (reason.back() == '\n' || reason.back() == ' '))
    reason.pop_back();
  return reason;
}

// Reads the connection's latest error, so call it before another command on c replaces that. A
// null c means libpq could not allocate the connection.
void Fail(PGconn* c, const std::string& what) {
  std::string reason = c ? PQerrorMessage(c) : "out of memory";
  while (!reason.empty() && (reason.back() == '\n' || reason.back() == ' '))
    reason.pop_back();
  throw StoreError("PostgreSQL " + what + ": " + reason);
}

void Exec(PGconn* c, const char* sql) {
  // PQexec accepts several statements separated by semicolons, which LimitWaits relies on.
  Result r(PQexec(c, sql));
  if (!r.ok()) Fail(c, "");
}

PGresult* Run(PGconn* c, const char* name, std::initializer_list<const std::string*> params) {
  std::vector<const char*> values;
  for (const std::string* p : params)
    values.push_back(p ? p->c_str() : nullptr);
  return PQexecPrepared(c, name, static_cast<int>(values.size()), values.data(), nullptr, nullptr,
                        0);
}

bool Retryable(const Result& r) {
  return r.state() == "40P01" || r.state() == "40001";
}

std::string Num(double v) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// Text that does not start with a number gives 0, as does an SQL NULL, which PQgetvalue returns as
// empty text. Anything after the number is ignored.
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

// Quoting each text keeps commas, empty texts and the word NULL apart from the array syntax. The
// items a"b and nothing become {"a\"b",NULL}.
std::string TextArray(const std::vector<std::optional<std::string>>& items) {
  std::string out = "{";
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i) out += ',';
    if (!items[i]) {
      out += "NULL";
      continue;
    }
    out += '"';
    for (char c : *items[i]) {
      if (c == '"' || c == '\\') out += '\\';
      out += c;
    }
    out += '"';
  }
  out += '}';
  return out;
}

PGconn* Connect(const std::string& url, int timeoutSeconds) {
  // Ours first: the URL's own settings, read after them, win.
  std::string connect = std::to_string(timeoutSeconds);
  // This setting is in milliseconds while connect_timeout is in seconds: a timeout of 5 gives
  // 10000, twice the statement limit, so the server can report its own timeout first.
  std::string userTimeout = std::to_string(timeoutSeconds * 2000);
  const char* keys[] = {"connect_timeout",     "tcp_user_timeout", "keepalives", "keepalives_idle",
                        "keepalives_interval", "keepalives_count", "dbname",     nullptr};
  const char* values[] = {connect.c_str(), userTimeout.c_str(), "1", "10", "5", "3", url.c_str(),
                          nullptr};
  // The final 1 makes libpq expand dbname as a whole connection string, not take it as a plain
  // database name.
  PGconn* c = PQconnectdbParams(keys, values, 1);
  if (PQstatus(c) != CONNECTION_OK) {
    std::string reason = c ? PQerrorMessage(c) : "out of memory";
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == ' '))
      reason.pop_back();
    // A failed connection object must be freed too, and only after its message has been copied.
    PQfinish(c);
    throw StoreError("PostgreSQL connection: " + reason);
  }
  try {
    LimitWaits(c, timeoutSeconds);
  } catch (...) {
    PQfinish(c);
    throw;
  }
  return c;
}

void LimitWaits(PGconn* c, int timeoutSeconds) {
  // The server reads bare numbers as milliseconds: 5 seconds gives 5000 for statements and locks,
  // and 20000 for an idle transaction.
  std::string ms = std::to_string(timeoutSeconds * 1000);
  std::string sql = "SET client_min_messages = warning; SET statement_timeout = " + ms +
                    "; SET lock_timeout = " + ms + "; SET idle_in_transaction_session_timeout = " +
                    std::to_string(timeoutSeconds * 4000);
  Exec(c, sql.c_str());
}

void PrepareAll(PGconn* c, const std::vector<Named>& statements) {
  for (const Named& s : statements) {
    // Zero parameter types leaves the server to infer them. A name can be prepared only once per
    // session.
    Result r(PQprepare(c, s.name, s.sql, 0, nullptr));
    if (!r.ok()) Fail(c, std::string("prepare ") + s.name);
  }
}

Pool::Pool(const std::string& url, int connections, int timeoutSeconds,
           std::vector<Named> statements)
    : url_(url), timeoutSeconds_(timeoutSeconds), statements_(std::move(statements)) {
  try {
    for (int i = 0; i < std::max(1, connections); ++i) {
      // Stored in all_ before preparing, so the handler below also closes a connection whose
      // statements fail. The destructor does not run when a constructor throws.
      all_.push_back(Connect(url_, timeoutSeconds_));
      PrepareAll(all_.back(), statements_);
      free_.push_back(all_.back());
    }
  } catch (...) {
    for (PGconn* c : all_)
      PQfinish(c);
    throw;
  }
}

Pool::~Pool() {
  // all_ owns the connections and free_ only lists those not leased, so every Lease must be gone
  // by now.
  for (PGconn* c : all_)
    PQfinish(c);
}

void Pool::Ready(PGconn* c) {
  LimitWaits(c, timeoutSeconds_);
  PrepareAll(c, statements_);
}

PGconn* Pool::Acquire() {
  PGconn* c;
  {
    std::unique_lock lock(mutex_);
    if (!available_.wait_for(lock, std::chrono::seconds(timeoutSeconds_),
                             [&] { return !free_.empty(); }))
      throw StoreBusy("no PostgreSQL connection came free in time");
    c = free_.back();
    free_.pop_back();
  }
  // PQstatus sends nothing; it reports what libpq has already noticed, so a fresh break shows up
  // only in the next statement. The mutex is already released, so a slow reset does not hold up
  // other callers.
  if (PQstatus(c) != CONNECTION_OK) {
    // The database restarted or the link broke: try once to come back.
    PQreset(c);
    try {
      if (PQstatus(c) != CONNECTION_OK) Fail(c, "connection lost");
      Ready(c);
    } catch (...) {
      // The Lease was never constructed, so its destructor will not return the connection; without
      // this the pool would shrink by one.
      Release(c);
      throw;
    }
  }
  return c;
}

void Pool::Release(PGconn* c) {
  // A connection left inside a transaction by a failure is rolled back before reuse.
  if (PQstatus(c) == CONNECTION_OK && PQtransactionStatus(c) != PQTRANS_IDLE)
    PQclear(PQexec(c, "ROLLBACK"));
  {
    std::lock_guard lock(mutex_);
    free_.push_back(c);
  }
  available_.notify_one();
}

Pool::Lease::Lease(Pool& p) : pool_(p), c_(p.Acquire()) {}

Pool::Lease::~Lease() {
  pool_.Release(c_);
}

}  // namespace cg::server::pg
