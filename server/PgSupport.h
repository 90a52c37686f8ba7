// PgSupport.h -- what the PostgreSQL parts of the server share: connections that give up in
// time (connect timeout, statement and lock timeouts, TCP user timeout), a pool whose callers
// wait only so long for a free connection, results that clear themselves, and the text forms
// of parameters (numbers, arrays).
#pragma once

#include <libpq-fe.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <initializer_list>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "server/PlayerStore.h"

namespace cg::server::pg {

// A result that clears itself.
class Result {
 public:
  explicit Result(PGresult* r) : r_(r) {}
  ~Result() { PQclear(r_); }
  Result(const Result&) = delete;
  Result& operator=(const Result&) = delete;
  PGresult* get() const { return r_; }
  bool ok() const;
  std::string state() const;  // the SQLSTATE, or empty
  std::string error() const;
  int rows() const { return PQntuples(r_); }
  const char* at(int row, int col) const { return PQgetvalue(r_, row, col); }
  bool null(int row, int col) const { return PQgetisnull(r_, row, col) != 0; }

 private:
  PGresult* r_;
};

// A statement every connection of a pool prepares under its name.
struct Named {
  const char* name;
  const char* sql;
};

// Opens a connection to `url` that gives up on the network and on statements after
// `timeoutSeconds` (the URL's own settings win). Throws StoreError.
PGconn* Connect(const std::string& url, int timeoutSeconds);
// Sets the statement and lock timeouts of a connection (again after a reset).
void LimitWaits(PGconn* c, int timeoutSeconds);
void PrepareAll(PGconn* c, const std::vector<Named>& statements);
[[noreturn]] void Fail(PGconn* c, const std::string& what);
void Exec(PGconn* c, const char* sql);
// A prepared statement with text parameters (a null pointer is SQL NULL).
PGresult* Run(PGconn* c, const char* name, std::initializer_list<const std::string*> params);
// Deadlocks and serialization failures leave nothing behind and may be tried again.
bool Retryable(const Result& r);
// The shortest text that reads back to the same double.
std::string Num(double v);
double ToDouble(const char* text);
long long ToInt(const char* text);
// An array literal ("{\"a\",\"b\"}") of texts; nothing in `items` is SQL NULL.
std::string TextArray(const std::vector<std::optional<std::string>>& items);

// Connections shared by the store threads; a caller waits at most the timeout for one. A
// connection found broken is opened again (and its statements prepared again) on its next use.
class Pool {
 public:
  Pool(const std::string& url, int connections, int timeoutSeconds, std::vector<Named> statements);
  ~Pool();
  Pool(const Pool&) = delete;
  Pool& operator=(const Pool&) = delete;

  class Lease {
   public:
    explicit Lease(Pool& p);
    ~Lease();
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    PGconn* get() const { return c_; }

   private:
    Pool& pool_;
    PGconn* c_;
  };

  const std::string& url() const { return url_; }
  int timeoutSeconds() const { return timeoutSeconds_; }

 private:
  PGconn* Acquire();
  void Release(PGconn* c);
  void Ready(PGconn* c);  // session settings and statements

  std::string url_;
  int timeoutSeconds_;
  std::vector<Named> statements_;
  std::vector<PGconn*> all_;
  std::vector<PGconn*> free_;
  std::mutex mutex_;
  std::condition_variable available_;
};

}  // namespace cg::server::pg
