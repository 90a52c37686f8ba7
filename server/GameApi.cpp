// GameApi.cpp -- routing, checks and answers of every path.
#include "server/GameApi.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>
#include <spdlog/spdlog.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "persistence/StringSecurity.h"

namespace cg::server {

using OJson = nlohmann::ordered_json;

namespace {

// Answers the game's requests by matching the path in a table, then either replying at once or
// handing a Call to the store threads. Each store call reads its body, and all but the list pass
// the access guard before the store is asked; look-ups and uploads settle their pass once the
// result is known. Writes finish in callbacks, which send the reply later, so the reply function
// travels with the call. The list is sent as a stream that fetches its next page on demand.
HttpResponse PlainAnswer(int status, std::string text) {
  HttpResponse r;
  r.status = status;
  r.body = std::move(text);
  return r;
}

HttpResponse ErrorAnswer(int status, const std::string& why = {}) {
  return PlainAnswer(status, why.empty() ? StatusText(status) : StatusText(status) + ": " + why);
}

HttpResponse TooMany(int seconds) {
  HttpResponse r = ErrorAnswer(429);
  r.With("Retry-After", std::to_string(seconds));
  return r;
}

HttpResponse Busy() {
  HttpResponse r = ErrorAnswer(503, "the store is busy");
  r.With("Retry-After", "1");
  return r;
}

HttpResponse JsonAnswer(std::string json) {
  HttpResponse r;
  r.body = std::move(json);
  r.contentType = "application/json";
  return r;
}

// Whole numbers are written without a fraction (50, not 50.0).
OJson Number(double v) {
  // 50.0 goes out as 50 and 50.5 as it is. The size bound keeps the cast within int64; NaN fails
  // the first test and infinity the second, so neither is cast.
  if (std::trunc(v) == v && std::fabs(v) < 9.0e15) return static_cast<std::int64_t>(v);
  return v;
}

bool SameSecret(const std::string& a, const std::string& b) {
  // CRYPTO_memcmp takes the same time wherever the bytes differ. The sizes must be equal first,
  // since it reads a.size() bytes from both.
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

// The answer to a write that failed as a whole.
HttpResponse FailedWrite(const std::exception_ptr& error) {
  try {
    // `error` must not be null here; callers test o.error before they call.
    std::rethrow_exception(error);
  } catch (const StoreBusy&) {
    return Busy();
  } catch (...) {
    return ErrorAnswer(500);
  }
}

struct Route {
  const char* path;
  const char* method;
  bool store;  // answered on a store thread
};
// A new path needs a row here and a branch as well: in Handle when `store` is false, or else no
// reply is sent, and in RunStoreCall when it is true, or else it is answered as the list.
constexpr Route kRoutes[] = {
    {"/ping", "GET", false},         {"/store", "POST", true},
    {"/get_user_data", "GET", true}, {"/send_user_data", "PUT", true},
    {"/update_score", "PUT", true},  {"/check_version_get_news", "GET", false},
    {"/list", "GET", true},          {"/sorted_list", "GET", false},
};

// The plain list for maintenance, a page of players a piece: "[", items, "]". Each piece is
// read on a store thread once the one before it has been sent, so a list of millions never
// sits in memory and a slow reader holds no thread.
class ListSource : public BodySource, public std::enable_shared_from_this<ListSource> {
 public:
  ListSource(WorkerPool& pool, PlayerStore& store, std::string first, std::int64_t after, bool more)
      : pool_(pool), store_(store), first_(std::move(first)), after_(after), more_(more) {}

  // A page of players as list text: "[" first when `opening`, "]" last when `closing`.
  static std::string ListText(const std::vector<PlayerRecord>& page, bool opening, bool closing) {
    std::string text = opening ? "[" : "";
    for (std::size_t i = 0; i < page.size(); ++i) {
      const PlayerRecord& p = page[i];
      OJson item;
      item["id"] = std::to_string(p.id);
      item["username"] = p.username;
      item["text"] = p.text;
      item["score"] = Number(p.score);
      // A later piece starts with a comma because it continues a page that had players: "[a,b" is
      // followed by ",c]". An empty first page gives "[]".
      if (!opening || i > 0) text += ',';
      // The replace handler swaps invalid UTF-8 for a substitute character; the default would
      // throw and break off the list for one bad name.
      text += item.dump(-1, ' ', false, OJson::error_handler_t::replace);
    }
    if (closing) text += ']';
    return text;
  }

  void Next(std::function<void(Piece)> deliver) override {
    if (!first_.empty()) {
      Piece p;
      p.text = std::move(first_);
      // A moved-from string may hold anything, so it is cleared for the test above to fail on the
      // next call.
      first_.clear();
      return deliver(std::move(p));
    }
    if (!more_) return deliver(Piece{});
    // `self` keeps the source alive while the task is queued, even if the response has let go of
    // it.
    pool_.SubmitFollowUp(
        [self = shared_from_this(), deliver = std::move(deliver)] { self->NextPage(deliver); });
  }

 private:
  void NextPage(const std::function<void(Piece)>& deliver) {
    Piece p;
    try {
      std::vector<PlayerRecord> page = store_.Page(after_, GameApi::kListPage);
      // A full page only means more may follow. With exactly 2000 players the third read is empty,
      // leaves after_ alone and sends just the closing bracket.
      more_ = page.size() == GameApi::kListPage;
      if (!page.empty()) after_ = page.back().seq;
      p.text = ListText(page, false, !more_);
    } catch (const std::exception& e) {
      spdlog::error("/list: the store failed while listing: {}", e.what());
      // The answer has already begun, so the status can no longer change; the failure is passed on
      // in the piece.
      p.failed = true;
    }
    deliver(std::move(p));
  }

  WorkerPool& pool_;
  PlayerStore& store_;
  std::string first_;
  std::int64_t after_;
  bool more_;
};

}  // namespace

GameApi::GameApi(const ServerOptions& options, PlayerStore& store, NewsFeed news)
    : store_(store),
      news_(std::move(news)),
      reader_(options.serverKey),
      guard_(options, store),
      gameIdKey_(options.gameIdKey),
      adminKey_(options.adminKey),
      pool_(options.storeThreads, static_cast<std::size_t>(options.storeQueue)) {}

GameApi::~GameApi() {
  // A write's answer may queue a last step on the pool, and a queued call may start a write:
  // wait until neither has anything left.
  for (;;) {
    pool_.Drain();
    std::unique_lock lock(writesMutex_);
    writesDone_.wait(lock, [&] { return writesUnderWay_ == 0; });
    // Calls still in the pool take this mutex in WriteUnderWay, so draining with it held would
    // deadlock.
    lock.unlock();
    pool_.Drain();
    lock.lock();
    if (writesUnderWay_ == 0) return;
  }
}

std::shared_ptr<void> GameApi::WriteUnderWay() {
  {
    std::lock_guard lock(writesMutex_);
    ++writesUnderWay_;
  }
  // The pointer is null, yet shared_ptr still runs the deleter when the last copy goes, and that
  // lowers the count. Notifying under the lock keeps the waiting destructor from going on before
  // notify_all has returned.
  return std::shared_ptr<void>(nullptr, [this](void*) {
    std::lock_guard lock(writesMutex_);
    if (--writesUnderWay_ == 0) writesDone_.notify_all();
  });
}

std::int32_t GameApi::NewPlayerId() const {
  // The span is 2147383648 numbers and `limit` comes to 4294767296, exactly twice that. Only the
  // top 200000 of the 32-bit values are drawn again; a plain remainder would favour the low
  // numbers.
  constexpr std::uint32_t span =
      static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max() - kMinPlayerId) + 1;
  // Rejection sampling keeps every number equally likely.
  constexpr std::uint32_t limit =
      std::numeric_limits<std::uint32_t>::max() - std::numeric_limits<std::uint32_t>::max() % span;
  for (;;) {
    std::uint32_t r = 0;
    if (RAND_bytes(reinterpret_cast<unsigned char*>(&r), sizeof r) != 1)
      throw StoreError("the random number generator failed");
    if (r >= limit) continue;
    // The largest remainder, 2147383647, plus 100000 is 2147483647, which still fits an int32.
    auto id = static_cast<std::int32_t>(kMinPlayerId + r % span);
    std::size_t length = StringSecurity::NumberEncrypt(id, gameIdKey_).size();
    if (length >= RequestReader::kMinNameLength && length <= RequestReader::kMaxNameLength)
      return id;
  }
}

void GameApi::ReportFault(const char* what, const char* why) {
  auto now = std::chrono::duration_cast<std::chrono::seconds>(
                 std::chrono::steady_clock::now().time_since_epoch())
                 .count();
  std::int64_t last = lastFaultReport_.load();
  // One thread wins the exchange for a new second and writes the line; the others only count. Five
  // faults in one second give one line and a count of 4, which the next line written reports and
  // resets.
  if (now == last || !lastFaultReport_.compare_exchange_strong(last, now)) {
    faultsUnreported_.fetch_add(1);
    return;
  }
  std::uint64_t more = faultsUnreported_.exchange(0);
  if (more > 0)
    spdlog::error("{}: {} (and {} more store faults in the last seconds)", what, why, more);
  else
    spdlog::error("{}: {}", what, why);
}

bool GameApi::Handle(HttpRequest& request, HttpResponder& out) {
  const Route* route = nullptr;
  for (const Route& r : kRoutes)
    if (request.path == r.path) route = &r;
  // False leaves a path that is not in the table to the caller; a known path with the wrong method
  // is answered here.
  if (!route) return false;
  if (request.method != route->method) {
    HttpResponse r = ErrorAnswer(405);
    r.With("Allow", route->method);
    out.Reply(std::move(r));
    return true;
  }
  if (!route->store) {
    if (request.path == "/ping") out.Reply(Ping());
    if (request.path == "/check_version_get_news") out.Reply(News(request));
    if (request.path == "/sorted_list") out.Reply(SortedList(request));
    return true;
  }
  if (request.path == "/list") {
    // Checked before queueing, so a refused request takes no place in the store queue. Without a
    // configured admin key the list is closed to everyone.
    auto key = request.Header("X-Admin-Key");
    if (!adminKey_ || !key || !SameSecret(*adminKey_, std::string(*key))) {
      out.Reply(ErrorAnswer(403));
      return true;
    }
  }
  Call call{request.path, std::move(request.body), request.clientKey, out.Defer()};
  // Shared, so that the reply is still at hand here when the queue refuses the task.
  auto shared = std::make_shared<Call>(std::move(call));
  if (!pool_.TrySubmit([this, shared] { RunStoreCall(std::move(*shared)); })) shared->reply(Busy());
  return true;
}

void GameApi::RunStoreCall(Call call) {
  // Copied first because the handlers take the call by move, and the catch blocks still need a way
  // to answer.
  Reply reply = call.reply;
  try {
    if (call.path == "/store") return Register(std::move(call));
    if (call.path == "/get_user_data") return GetUserData(std::move(call));
    if (call.path == "/send_user_data") return Upload(std::move(call), true);
    if (call.path == "/update_score") return Upload(std::move(call), false);
    return List(std::move(call));
  } catch (const StoreBusy& e) {
    ReportFault("store busy", e.what());
    reply(Busy());
  } catch (const std::exception& e) {
    ReportFault("store call failed", e.what());
    reply(ErrorAnswer(500));
  } catch (...) {
    reply(ErrorAnswer(500));
  }
}

HttpResponse GameApi::Enciphered(const std::string& json) const {
  std::string body = reader_.Encipher(json);
  // An empty result is taken as a failed encryption and must not go out as a 200.
  if (body.empty()) return ErrorAnswer(500);
  return PlainAnswer(200, std::move(body));
}

HttpResponse GameApi::Ping() const {
  return PlainAnswer(200, "pong");
}

void GameApi::Register(Call call) {
  // Asked before the body is read, so malformed registrations use up the rate too.
  if (!guard_.AdmitRegistration(call.client)) return call.reply(TooMany(60));
  auto req = reader_.ReadRegister(call.body);
  if (!req) return call.reply(ErrorAnswer(400, req.error));
  // The player is built before `call` is moved below, since the writer mark needs call.client.
  NewPlayer player{req.value->username, req.value->text, req.value->score, req.value->camp,
                   guard_.WriterMark(call.client)};
  Insert(std::make_shared<Call>(std::move(call)), std::move(player), 0);
}

void GameApi::Insert(std::shared_ptr<Call> call, NewPlayer player, int attempt) {
  std::int32_t id = NewPlayerId();
  // The store gets a copy; the callback keeps the original for another try with a new number.
  NewPlayer copy = player;
  store_.SubmitInsert(
      id, std::move(copy),
      [this, call, player, attempt, id, underWay = WriteUnderWay()](WriteOutcome o) {
        if (o.error) return call->reply(FailedWrite(o.error));
        switch (o.status) {
          case StoreStatus::Ok: {
            OJson answer;
            answer["id"] = id;
            return call->reply(Enciphered(answer.dump()));
          }
          case StoreStatus::NameTaken:
            return call->reply(ErrorAnswer(409, "the name is taken"));
          case StoreStatus::IdTaken:
            // A clash of numbers is rare (a thousand players take one chance in two million).
            if (attempt < 16) return Insert(call, player, attempt + 1);
            break;
          case StoreStatus::NotFound:
            break;
        }
        call->reply(ErrorAnswer(500));
      });
}

void GameApi::GetUserData(Call call) {
  auto req = reader_.ReadPlayerKey(call.body);
  if (!req) return call.reply(ErrorAnswer(400, req.error));
  // `true` makes a look-up count against the address's request rate as well; uploads pass false.
  auto pass = guard_.AdmitPair(call.client, true, req.value->id, req.value->username);
  if (!pass.admitted) return call.reply(TooMany(60));
  std::optional<PlayerRecord> player;
  try {
    player = store_.Find(req.value->id);
  } catch (...) {
    // Settling as right gives the reserved token back, so a store failure does not use up the
    // player's guesses.
    guard_.Settle(pass, true);  // a fault is no guess
    throw;
  }
  bool right = player && player->username == req.value->username;
  guard_.Settle(pass, right);
  // An unknown number and a wrong name get the same 404, so the answer does not tell which half
  // was wrong.
  if (!right) return call.reply(ErrorAnswer(404));
  OJson answer;
  answer["score"] = Number(player->score);
  answer["camp"] = player->camp;
  call.reply(Enciphered(answer.dump()));
}

void GameApi::Upload(Call call, bool withCamp) {
  auto req = withCamp ? reader_.ReadUpload(call.body) : reader_.ReadScoreUpload(call.body);
  if (!req) return call.reply(ErrorAnswer(400, req.error));
  auto pass = guard_.AdmitPair(call.client, false, req.value->id, req.value->username);
  if (!pass.admitted) return call.reply(TooMany(60));
  // The full name is needed because plain `Upload` means this method here.
  cg::server::Upload upload;
  upload.id = req.value->id;
  upload.username = std::move(req.value->username);
  upload.score = req.value->score;
  // A score upload leaves `camp` at its default, as its request is read without one.
  if (withCamp) upload.camp = std::move(req.value->camp);
  upload.writer = guard_.WriterMark(call.client);
  store_.SubmitUpdate(
      std::move(upload), [this, reply = std::move(call.reply), pass](WriteOutcome o) {
        // Settling may wait on the database: not on the store's writer thread.
        pool_.SubmitFollowUp([this, reply, pass, o] {
          // A write that ran but did not end in Ok is settled as a wrong guess and answered 404.
          bool found = !o.error && o.status == StoreStatus::Ok;
          try {
            guard_.Settle(pass, found || o.error != nullptr);  // a fault is no guess
          } catch (const std::exception& e) {
            // The write is already decided, so trouble with the limits is logged and the player
            // still gets its result.
            ReportFault("limits", e.what());
          }
          if (o.error) return reply(FailedWrite(o.error));
          if (!found) return reply(ErrorAnswer(404));
          reply(JsonAnswer(R"({"stored":true})"));
        });
      });
}

void GameApi::List(Call call) {
  // The first page is read before replying, so a store fault here can still become a 503 or 500 in
  // RunStoreCall.
  std::vector<PlayerRecord> page = store_.Page(0, kListPage);
  bool more = page.size() == kListPage;
  std::int64_t after = page.empty() ? 0 : page.back().seq;
  HttpResponse r = JsonAnswer({});
  // The source starts with this page as text and `after` as the place to go on from. When the page
  // is short, `more` is false and the closing bracket is already in it.
  r.stream = std::make_shared<ListSource>(pool_, store_, ListSource::ListText(page, true, !more),
                                          after, more);
  call.reply(std::move(r));
}

HttpResponse GameApi::News(const HttpRequest& r) const {
  auto req = RequestReader::ReadNews(r.body);
  if (!req) return ErrorAnswer(400, req.error);
  return JsonAnswer(news_.AnswerJson(req.value->version, req.value->slideNum));
}

HttpResponse GameApi::SortedList(const HttpRequest& r) {
  auto req = reader_.ReadRank(r.body);
  if (!req) return ErrorAnswer(400, req.error);
  std::int32_t id = req.value->id;
  auto pass = guard_.AdmitRank(r.clientKey, id);
  if (!pass.admitted) return TooMany(60);
  auto rows = store_.Leaderboard(id, kLeaderboardTop);
  // No rows means the number is unknown: it is charged as a wrong guess and answered 404.
  guard_.Settle(pass, rows.has_value());
  if (!rows) return ErrorAnswer(404);
  OJson list = OJson::array();
  for (const RankedPlayer& p : *rows) {
    OJson item;
    item["sequence"] = p.sequence;
    // Another player's number would be all it takes to write to that account: the client
    // marks its own row by its own number, and no player's number is 0.
    item["id"] = p.id == id ? id : 0;
    item["score"] = Number(p.score);
    item["username"] = p.username;
    list.push_back(std::move(item));
  }
  return Enciphered(list.dump());
}

}  // namespace cg::server
