// GameApi.h -- the game's HTTP API without the transport: one request in, one answer out.
// Paths, methods, bodies, ciphers and status codes are those the game's client relies on.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "server/NewsFeed.h"
#include "server/PlayerStore.h"
#include "server/RateLimiter.h"
#include "server/RequestReader.h"
#include "server/ServerOptions.h"

namespace cg::server {

struct ApiRequest {
  std::string method;  // "GET", "POST", ...
  std::string target;  // path, possibly with a query
  std::string body;
  std::string clientAddress;
  std::optional<std::string> adminKey;  // the X-Admin-Key header
};

struct ApiResponse {
  int status = 200;
  std::string body;
  std::string contentType = "text/plain; charset=utf-8";
  std::string allow;          // for 405
  int retryAfterSeconds = 0;  // for 429
};

class GameApi {
 public:
  static constexpr std::size_t kLeaderboardTop = 10;

  GameApi(const ServerOptions& options, PlayerStore& store, NewsFeed news);

  ApiResponse Handle(const ApiRequest& request);

  // A fresh player number: random over [kMinPlayerId, int32 max], drawn from the system's
  // cryptographic generator, whose Game ID has 5 to 15 characters.
  std::int32_t NewPlayerId() const;
  static constexpr std::int32_t kMinPlayerId = 100000;

 private:
  ApiResponse Ping();
  ApiResponse Register(const ApiRequest& r);
  ApiResponse GetUserData(const ApiRequest& r);
  ApiResponse Upload(const ApiRequest& r, bool withCamp);
  ApiResponse News(const ApiRequest& r);
  ApiResponse List(const ApiRequest& r);
  ApiResponse SortedList(const ApiRequest& r);
  ApiResponse Enciphered(const std::string& json) const;

  PlayerStore& store_;
  NewsFeed news_;
  RequestReader reader_;
  RateLimiter limiter_;
  std::string gameIdKey_;
  std::optional<std::string> adminKey_;
};

// The text of a status answer ("Not Found"), for plain bodies.
std::string StatusText(int status);

}  // namespace cg::server
