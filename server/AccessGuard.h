// AccessGuard.h -- how often anyone may ask what. Two kinds of limit:
//   * request rates per client address: registrations, look-ups and rank requests
//     (`--rate-limit` a minute each);
//   * guesses: the only secret of an account is its number, so a wrong number and name pair
//     (on a look-up or an upload) counts against the address it came from and against the
//     name it names, and an unknown number asked for its rank against the address and against
//     one budget for everyone (`--guess-limit` an hour each, everyone's five times that), as
//     one right number names its player.
// A name's token is taken before the store is asked and given back when the pair was right, so
// guesses at one account sent at once cannot outrun its limit; the other buckets are looked at
// first and charged when the guess was wrong (they may go below zero: a burst sent at once is
// paid for by a longer wait). Once a name's (or everyone's) budget is spent, only the address
// the account was last written from still gets through for it: guessers are refused whatever
// they send, and the owner plays on.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "server/Limits.h"
#include "server/PlayerStore.h"
#include "server/ServerOptions.h"

namespace cg::server {

class AccessGuard {
 public:
  AccessGuard(const ServerOptions& options, PlayerStore& store);

  // What one request was let through with; `admitted` false: refuse it (429).
  struct Pass {
    bool admitted = false;
    std::optional<LimitBucket> reserved;  // given back when the guess was right
    std::vector<LimitBucket> chargeIfWrong;
  };

  // A registration, before anything else.
  bool AdmitRegistration(const std::string& client);
  // A look-up (`countRate`) or an upload naming the account `id` / `name`; may wait on the
  // database.
  Pass AdmitPair(const std::string& client, bool countRate, std::int32_t id,
                 const std::string& name);
  // A rank request for `id`, at once from what this server knows.
  Pass AdmitRank(const std::string& client, std::int32_t id);
  // After the store's answer.
  void Settle(const Pass& pass, bool right);

  // The mark an account keeps of the address it was written from: a keyed digest of it.
  std::uint64_t WriterMark(const std::string& client) const;

 private:
  bool RateAllows(const char* route, const std::string& client);
  bool IsOwnersAddress(std::int32_t id, const std::string* name, const std::string& client);

  PlayerStore& store_;
  std::string markKey_;
  LimitRule rate_;
  LimitRule guesses_;
  LimitRule everyonesUnknownIds_;
};

}  // namespace cg::server
