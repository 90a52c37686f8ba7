// PostgresLimits.h -- limit buckets in the database every server shares, so a limit holds
// across all of them. An exact take, and the give-back of what it took, is one statement on the
// table; every other change goes to a copy in this process and reaches the table within a
// tenth of a second, batched (a charge at once). A bucket that runs dry is announced on a
// channel, so the servers that had not seen it refuse too.
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/Limits.h"
#include "server/PgSupport.h"

namespace cg::server {

class PostgresLimits : public LimitStore {
 public:
  static constexpr const char* kChannel = "cg_limits";

  // `pool` must hold the statements of PoolStatements(); the batches go over a connection of
  // their own to `url`.
  PostgresLimits(pg::Pool& pool, const std::string& url, int timeoutSeconds);
  ~PostgresLimits() override;
  PostgresLimits(const PostgresLimits&) = delete;
  PostgresLimits& operator=(const PostgresLimits&) = delete;

  static std::vector<pg::Named> PoolStatements();

  std::vector<bool> Take(const std::vector<LimitBucket>& buckets) override;
  std::vector<bool> TakeNear(const std::vector<LimitBucket>& buckets) override;
  bool Holds(const LimitBucket& bucket) override { return local_.Holds(bucket); }
  void Charge(const std::vector<LimitBucket>& buckets) override;
  void GiveBack(const std::vector<LimitBucket>& buckets) override;

  // A bucket announced on the channel by some server.
  void Heard(const char* payload);

 private:
  void Run();
  void SendSoon();
  void SendChanges(PGconn* c, const std::vector<LocalLimits::Change>& changes);

  pg::Pool& pool_;
  std::string url_;
  int timeoutSeconds_;
  LocalLimits local_{true};
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  bool soon_ = false;
  std::thread thread_;
};

}  // namespace cg::server
