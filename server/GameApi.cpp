// GameApi.cpp -- routing, checks and answers of every path.
#include "server/GameApi.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "persistence/StringSecurity.h"

namespace cg::server {

using OJson = nlohmann::ordered_json;

namespace {

ApiResponse Plain(int status, std::string text) {
  ApiResponse r;
  r.status = status;
  r.body = std::move(text);
  return r;
}

// With a reason the body reads like "Conflict: the name is taken"; without one it is the bare
// status text.
ApiResponse Error(int status, const std::string& why = {}) {
  return Plain(status, why.empty() ? StatusText(status) : StatusText(status) + ": " + why);
}

ApiResponse JsonAnswer(std::string json) {
  ApiResponse r;
  r.body = std::move(json);
  r.contentType = "application/json";
  return r;
}

// Whole numbers are written without a fraction (50, not 50.0).
OJson Number(double v) {
  // 9.0e15 lies just under 2^53, so each whole double below it is exact and fits the cast. NaN
  // fails the first test and infinity the second, so both stay doubles. For example 50.0 becomes
  // 50, while 50.5 is kept.
  if (std::trunc(v) == v && std::fabs(v) < 9.0e15) return static_cast<std::int64_t>(v);
  return v;
}

bool SameSecret(const std::string& a, const std::string& b) {
  // The sizes are compared first because CRYPTO_memcmp reads a.size() bytes from both buffers. Its
  // running time does not depend on where the bytes differ.
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace

// A code without a case still gets a text: 302 gives "Status 302". The HTTP sessions use this too,
// for requests that never reach the API.
std::string StatusText(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 400:
      return "Bad Request";
    case 403:
      return "Forbidden";
    case 404:
      return "Not Found";
    case 405:
      return "Method Not Allowed";
    case 408:
      return "Request Timeout";
    case 409:
      return "Conflict";
    case 413:
      return "Payload Too Large";
    case 429:
      return "Too Many Requests";
    case 431:
      return "Request Header Fields Too Large";
    case 500:
      return "Internal Server Error";
    case 503:
      return "Service Unavailable";
    default:
      return "Status " + std::to_string(status);
  }
}

// The store is held by reference and must outlive this object; the two keys kept here are copies.
GameApi::GameApi(const ServerOptions& options, PlayerStore& store, NewsFeed news)
    : store_(store),
      news_(std::move(news)),
      reader_(options.serverKey),
      limiter_(options.rateLimit),
      gameIdKey_(options.gameIdKey),
      adminKey_(options.adminKey) {}

std::int32_t GameApi::NewPlayerId() const {
  // The span is 2147483647 - 100000 + 1 = 2147383648 numbers. The 1 is added after the cast, in
  // unsigned arithmetic. The limit below comes to 4294767296, exactly twice the span.
  constexpr std::uint32_t span =
      static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max() - kMinPlayerId) + 1;
  // Rejection sampling keeps every number equally likely.
  constexpr std::uint32_t limit =
      std::numeric_limits<std::uint32_t>::max() - std::numeric_limits<std::uint32_t>::max() % span;
  for (;;) {
    std::uint32_t r = 0;
    // Thrown as a StoreError so that Handle turns it into a 500.
    if (RAND_bytes(reinterpret_cast<unsigned char*>(&r), sizeof r) != 1)
      throw StoreError("the random number generator failed");
    // Only the top 200000 of the 2^32 values are drawn again. Each player number is then reached
    // by exactly two values of r, so the modulo favours none.
    if (r >= limit) continue;
    // r = 0 gives 100000 and r = span - 1 gives 2147483647, the two ends of the range.
    auto id = static_cast<std::int32_t>(kMinPlayerId + r % span);
    // The enciphered number must fit the length limits that the request reader sets for names; a
    // number whose form is too short or too long is dropped and another is drawn.
    std::size_t length = StringSecurity::NumberEncrypt(id, gameIdKey_).size();
    if (length >= RequestReader::kMinNameLength && length <= RequestReader::kMaxNameLength)
      return id;
  }
}

// Checks run in a fixed order: path (404), method (405), rate limit (429), then the handler. A
// request with a wrong path or method is answered before the limiter is asked, so it uses up none
// of the client's allowance.
ApiResponse GameApi::Handle(const ApiRequest& request) {
  std::string path = request.target.substr(0, request.target.find('?'));
  struct Route {
    const char* path;
    const char* method;
    bool limited;
  };
  // A new path needs a row here and a branch in the chain below; with the row alone it would fall
  // through to SortedList.
  static constexpr Route kRoutes[] = {
      {"/ping", "GET", false},         {"/store", "POST", true},
      {"/get_user_data", "GET", true}, {"/send_user_data", "PUT", false},
      {"/update_score", "PUT", false}, {"/check_version_get_news", "GET", false},
      {"/list", "GET", false},         {"/sorted_list", "GET", true},
  };
  const Route* route = nullptr;
  for (const Route& r : kRoutes)
    if (path == r.path) route = &r;
  if (!route) return Error(404);
  if (request.method != route->method) {
    ApiResponse r = Error(405);
    r.allow = route->method;
    return r;
  }
  // The key joins address and path, so a client has a separate allowance for each limited path.
  if (route->limited && !limiter_.Allow(request.clientAddress + " " + route->path)) {
    ApiResponse r = Error(429);
    r.retryAfterSeconds = 60;
    return r;
  }
  // Only StoreError becomes a 500 here; another kind of exception leaves Handle.
  try {
    if (path == "/ping") return Ping();
    if (path == "/store") return Register(request);
    if (path == "/get_user_data") return GetUserData(request);
    if (path == "/send_user_data") return Upload(request, true);
    if (path == "/update_score") return Upload(request, false);
    if (path == "/check_version_get_news") return News(request);
    if (path == "/list") return List(request);
    return SortedList(request);
  } catch (const StoreError&) {
    return Error(500);
  }
}

ApiResponse GameApi::Enciphered(const std::string& json) const {
  std::string body = reader_.Encipher(json);
  // JSON text is never empty, so an empty result means that enciphering failed.
  if (body.empty()) return Error(500);
  return Plain(200, std::move(body));
}

ApiResponse GameApi::Ping() {
  return Plain(200, "pong");
}

// Whether the name or number is free is learned from Insert itself, not from a look-up beforehand.
// A taken name ends the request with 409, a taken number leads to another draw, and sixteen draws
// without success end in 500.
ApiResponse GameApi::Register(const ApiRequest& r) {
  auto req = reader_.ReadRegister(r.body);
  if (!req) return Error(400, req.error);
  NewPlayer player{req.value->username, req.value->text, req.value->score, req.value->camp};
  // A clash of numbers is rare (a thousand players take one chance in two million); draw again.
  for (int attempt = 0; attempt < 16; ++attempt) {
    std::int32_t id = NewPlayerId();
    switch (store_.Insert(id, player)) {
      case StoreStatus::Ok: {
        OJson answer;
        answer["id"] = id;
        return Enciphered(answer.dump());
      }
      case StoreStatus::NameTaken:
        return Error(409, "the name is taken");
      case StoreStatus::IdTaken:
        continue;
      case StoreStatus::NotFound:
        break;
    }
  }
  return Error(500);
}

ApiResponse GameApi::GetUserData(const ApiRequest& r) {
  auto req = reader_.ReadPlayerKey(r.body);
  if (!req) return Error(400, req.error);
  auto player = store_.Find(req.value->id);
  // An unknown number and a name that does not belong to it give the same 404, so the answer does
  // not tell which was wrong.
  if (!player || player->username != req.value->username) return Error(404);
  OJson answer;
  answer["score"] = Number(player->score);
  answer["camp"] = player->camp;
  return Enciphered(answer.dump());
}

// Serves both upload paths: /send_user_data may carry a camp, /update_score is read without one.
ApiResponse GameApi::Upload(const ApiRequest& r, bool withCamp) {
  auto req = withCamp ? reader_.ReadUpload(r.body) : reader_.ReadScoreUpload(r.body);
  if (!req) return Error(400, req.error);
  // Null tells the store that no camp was sent. Otherwise the pointer leads into req, which lives
  // until after the update.
  const std::string* camp = withCamp && req.value->camp ? &*req.value->camp : nullptr;
  if (store_.Update(req.value->id, req.value->username, req.value->score, camp) != StoreStatus::Ok)
    return Error(404);
  return JsonAnswer(R"({"stored":true})");
}

// Neither the reading nor the answer uses the server key here: the reader function is static and
// the JSON goes out as plain text.
ApiResponse GameApi::News(const ApiRequest& r) {
  auto req = RequestReader::ReadNews(r.body);
  if (!req) return Error(400, req.error);
  return JsonAnswer(news_.AnswerJson(req.value->version, req.value->slideNum));
}

ApiResponse GameApi::List(const ApiRequest& r) {
  // With no admin key configured the list is refused to everyone. The two presence tests must come
  // before the dereferences.
  if (!adminKey_ || !r.adminKey || !SameSecret(*adminKey_, *r.adminKey)) return Error(403);
  // Made an array explicitly, so that an empty store yields [] and not null.
  OJson list = OJson::array();
  for (const PlayerRecord& p : store_.All()) {
    OJson item;
    item["id"] = std::to_string(p.id);
    item["username"] = p.username;
    item["text"] = p.text;
    item["score"] = Number(p.score);
    list.push_back(std::move(item));
  }
  // The replace handler swaps invalid UTF-8 in stored texts for the replacement character; the
  // default handler would throw and lose the whole list. The -1 keeps the output on one line.
  return JsonAnswer(list.dump(-1, ' ', false, OJson::error_handler_t::replace));
}

ApiResponse GameApi::SortedList(const ApiRequest& r) {
  auto req = reader_.ReadRank(r.body);
  if (!req) return Error(400, req.error);
  // No result at all is a 404, which is distinct from an empty list of rows.
  auto rows = store_.Leaderboard(req.value->id, kLeaderboardTop);
  if (!rows) return Error(404);
  OJson list = OJson::array();
  for (const RankedPlayer& p : *rows) {
    OJson item;
    // Unlike in List, the number is written as a JSON number here, not as text. The ordered type
    // keeps the fields in the order they are set.
    item["sequence"] = p.sequence;
    item["id"] = p.id;
    item["score"] = Number(p.score);
    item["username"] = p.username;
    list.push_back(std::move(item));
  }
  return Enciphered(list.dump());
}

}  // namespace cg::server
