// AccessGuard.cpp -- the buckets of each request and what a refusal gives back.
#include "server/AccessGuard.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <cstring>

namespace cg::server {

namespace {

// Decides which requests to admit by drawing on limit buckets in the store, keyed by route,
// client, player name or one shared key. AdmitPair and AdmitRank return a Pass that lists what a
// wrong answer will cost, and Settle applies it once the caller knows the outcome. A client whose
// mark matches the player's stored writer gets past an exhausted name or shared bucket, but not
// past its own.
constexpr double kPerHour = 1.0 / 3600.0;
// Unknown numbers asked for their rank, over everyone, against one address's allowance.
constexpr double kEveryonesUnknownIds = 5.0;

}  // namespace

// With a guessLimit of 12, guesses_ gets 12 and 12/3600, everyonesUnknownIds_ 60 and 60/3600.
AccessGuard::AccessGuard(const ServerOptions& o, PlayerStore& store)
    : store_(store),
      markKey_(o.serverKey),
      rate_{static_cast<double>(o.rateLimit), o.rateLimit / 60.0},
      guesses_{static_cast<double>(o.guessLimit), o.guessLimit * kPerHour},
      everyonesUnknownIds_{o.guessLimit * kEveryonesUnknownIds,
                           o.guessLimit * kEveryonesUnknownIds * kPerHour} {}

std::uint64_t AccessGuard::WriterMark(const std::string& client) const {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  HMAC(EVP_sha256(), markKey_.data(), static_cast<int>(markKey_.size()),
       reinterpret_cast<const unsigned char*>(client.data()), client.size(), digest, &size);
  std::uint64_t mark = 0;
  // Keeps the first 8 of the digest's 32 bytes, in host byte order. Another key or byte order
  // gives other marks, so stored writers would stop matching.
  std::memcpy(&mark, digest, sizeof mark);
  return mark == 0 ? 1 : mark;  // 0 means "never written"
}

bool AccessGuard::RateAllows(const char* route, const std::string& client) {
  // A rateLimit of zero or less turns this check off.
  if (rate_.capacity <= 0.0) return true;
  return store_.Limits().TakeNear({{std::string("rate ") + route + " " + client, rate_}}).front();
}

bool AccessGuard::IsOwnersAddress(std::int32_t id, const std::string* name,
                                  const std::string& client) {
  auto player = store_.Indexed(id);
  return player && (!name || player->username == *name) && player->writer != 0 &&
         player->writer == WriterMark(client);
}

bool AccessGuard::AdmitRegistration(const std::string& client) {
  return RateAllows("/store", client);
}

AccessGuard::Pass AccessGuard::AdmitPair(const std::string& client, bool countRate, std::int32_t id,
                                         const std::string& name) {
  Pass pass;
  if (countRate && !RateAllows("/get_user_data", client)) return pass;
  if (guesses_.capacity > 0.0) {
    LimitBucket from{"guess-from " + client, guesses_};
    if (!store_.Limits().Holds(from)) return pass;
    // The name's token is taken before the answer is known; Settle returns it only if the pair was
    // right.
    LimitBucket at{"guess-at " + name, guesses_};
    if (store_.Limits().Take({at}).front())
      pass.reserved = at;
    else if (!IsOwnersAddress(id, &name, client))
      return pass;
    // Charged on a wrong answer even when the owner's address got in without a reservation.
    pass.chargeIfWrong.push_back(std::move(from));
  }
  pass.admitted = true;
  return pass;
}

AccessGuard::Pass AccessGuard::AdmitRank(const std::string& client, std::int32_t id) {
  Pass pass;
  if (!RateAllows("/sorted_list", client)) return pass;
  if (guesses_.capacity > 0.0) {
    LimitBucket from{"guess-from " + client, guesses_};
    LimitBucket everyone{"unknown-ids", everyonesUnknownIds_};
    if (!store_.Limits().Holds(from)) return pass;
    // Holds takes nothing here, so known ids leave the shared bucket untouched.
    if (!store_.Limits().Holds(everyone) && !IsOwnersAddress(id, nullptr, client)) return pass;
    pass.chargeIfWrong = {std::move(from), std::move(everyone)};
  }
  pass.admitted = true;
  return pass;
}

void AccessGuard::Settle(const Pass& pass, bool right) {
  if (!right) {
    if (!pass.chargeIfWrong.empty()) store_.Limits().Charge(pass.chargeIfWrong);
  } else if (pass.reserved) {
    store_.Limits().GiveBack({*pass.reserved});
  }
}

}  // namespace cg::server
