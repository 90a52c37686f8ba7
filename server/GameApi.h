// GameApi.h -- the game's HTTP API as a request handler: paths, methods, bodies, ciphers and
// status codes as the game's client relies on them. What needs no database (the ping, the
// news, the ranks from the index) is answered at once on the network thread; registrations,
// look-ups, uploads and the list run on the API's own store threads, whose queue is bounded
// (full: 503 with Retry-After). Anything a handler throws is answered 500.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "server/AccessGuard.h"
#include "server/HttpExchange.h"
#include "server/NewsFeed.h"
#include "server/PlayerStore.h"
#include "server/RequestReader.h"
#include "server/ServerOptions.h"
#include "server/WorkerPool.h"

namespace cg::server {

class GameApi : public HttpHandler {
 public:
  static constexpr std::size_t kLeaderboardTop = 10;
  static constexpr std::size_t kListPage = 1000;  // players per piece of the list

  GameApi(const ServerOptions& options, PlayerStore& store, NewsFeed news);
  ~GameApi() override;  // waits for the store calls and writes under way

  bool Handle(HttpRequest& request, HttpResponder& out) override;

  // A fresh player number: random over [kMinPlayerId, int32 max], drawn from the system's
  // cryptographic generator, whose Game ID has 5 to 15 characters.
  std::int32_t NewPlayerId() const;
  static constexpr std::int32_t kMinPlayerId = 100000;

 private:
  using Reply = std::function<void(HttpResponse)>;
  struct Call {  // what a store thread needs of a request
    std::string path;
    std::string body;
    std::string client;
    Reply reply;
  };

  HttpResponse Ping() const;
  HttpResponse News(const HttpRequest& r) const;
  HttpResponse SortedList(const HttpRequest& r);
  void Register(Call call);
  void Insert(std::shared_ptr<Call> call, NewPlayer player, int attempt);
  void GetUserData(Call call);
  void Upload(Call call, bool withCamp);
  void List(Call call);
  void RunStoreCall(Call call);
  HttpResponse Enciphered(const std::string& json) const;
  // A store fault for the log, at most a line a second however many there are.
  void ReportFault(const char* what, const char* why);
  // Held by what a write's answer runs, so the API outlives every answer to come.
  std::shared_ptr<void> WriteUnderWay();

  PlayerStore& store_;
  NewsFeed news_;
  RequestReader reader_;
  AccessGuard guard_;
  std::string gameIdKey_;
  std::optional<std::string> adminKey_;
  std::atomic<std::int64_t> lastFaultReport_{0};
  std::atomic<std::uint64_t> faultsUnreported_{0};
  std::mutex writesMutex_;
  std::condition_variable writesDone_;
  int writesUnderWay_ = 0;
  WorkerPool pool_;  // last: its threads end before the rest goes
};

}  // namespace cg::server
