// ServerCommunication.cpp -- the requests, their bodies in key order, and the answer handling.
#include "online/ServerCommunication.h"

#include <atomic>
#include <charconv>
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <utility>

#include "online/DataItem.h"
#include "online/JsonFields.h"
#include "persistence/StringSecurity.h"
#include "platform/core/Log.h"

namespace cg {

// The keys are left out on purpose: a dump of this behaviour must never print one.
CG_REFLECT(ServerCommunication, CG_FIELD(serverBaseUrl), CG_FIELD(geolocationUrl),
           CG_OP(RequestDataListFromServer))

namespace {

using Json = nlohmann::ordered_json;

// Lives in the frame of the caller's routine. When that routine ends early (stopped, or
// killed with its object) the frame dies, and an answer arriving later is not delivered to a
// behaviour that may be gone.
struct CallerAlive {
  // Held through a shared pointer because the wrapped callback can outlive this object: it keeps
  // its own reference and can still read the flag after the frame has gone.
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
  CallerAlive() = default;
  // A copy would share the flag, and its destructor would silence the callback while the original
  // was still waiting.
  CallerAlive(const CallerAlive&) = delete;
  CallerAlive& operator=(const CallerAlive&) = delete;
  ~CallerAlive() { *alive = false; }
};

// Guards a callback with the caller's flag. The generic parameter lets one wrapper serve both the
// text and the id callbacks.
template <class Callback>
Callback WhileCallerLives(Callback callback, const CallerAlive& caller) {
  // An empty callback stays empty, so the request routines' own test still skips it. Wrapped, it
  // would pass that test and then throw when called.
  if (!callback) return callback;
  return [callback = std::move(callback), alive = caller.alive](auto value) {
    // The flag is read when the answer is delivered, not when the callback is wrapped, so a caller
    // that ended in between is noticed.
    if (*alive) callback(value);
  };
}

// An absent text travels as null.
Json TextValue(const std::string& text) {
  return text.empty() ? Json(nullptr) : Json(text);
}

// Shared by the whole process, so a new ServerCommunication object does not bring the warning
// back.
std::atomic<bool> countryLookUpFailureLogged{false};

}  // namespace

long RequestTimeoutMs() {
  // Rounds to the nearest millisecond, so 2.5 seconds gives 2500 and a product just under a whole
  // number does not lose one.
  return std::lround(Settings::Get().requestTimeoutSeconds() * 1000.0);
}

HttpRequest ServerCommunication::ServerRequest(const std::string& method, const std::string& path,
                                               std::string body) const {
  HttpRequest request;
  request.method = method;
  // The two parts are joined as they are, so the path must bring its own leading slash.
  request.url = serverBaseUrl + path;
  request.headers = {{"Content-Type", "application/json"}};
  request.body = std::move(body);
  request.timeoutMs = RequestTimeoutMs();
  return request;
}

std::string ServerCommunication::Encipher(const std::string& json) const {
  return StringSecurity::EncryptDataString(json, encKey);
}

std::string ServerCommunication::ErrorHendler(const std::string& sourceErr) {
  Log::Error("Error sending command to server: " + sourceErr);
  return ErrorCodeText(sourceErr);
}

// Looks for each pattern anywhere in the text, from the top row down, and the first hit wins: a
// text holding both "404" and "500" gives "Error: -404". A refused connection has no status number
// to find, so it is matched by its wording and becomes -408.
std::string ServerCommunication::ErrorCodeText(const std::string& sourceErr) {
  static const std::pair<const char*, const char*> kRows[] = {
      {"404", "Error: -404"}, {"Cannot connect to destination host", "Error: -408"},
      {"409", "Error: -409"}, {"400", "Error: -400"},
      {"500", "Error: -500"},
  };
  for (const auto& [pattern, result] : kRows)
    if (sourceErr.find(pattern) != std::string::npos) return result;
  return "Error: -666";
}

// Cuts out the first "Error: " (7 characters) and reads the rest as a number: "Error: -404" leaves
// "-404" and gives -404.
std::int32_t ServerCommunication::ErrorCodeOf(const std::string& answer) {
  std::string rest = answer;
  if (auto at = rest.find("Error: "); at != std::string::npos) rest.erase(at, 7);
  std::int32_t code = 0;
  auto [p, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), code);
  // The number must reach the end of the text, so "-404x" counts as unreadable, as do an empty
  // rest and a value too large for 32 bits.
  if (ec != std::errc() || p != rest.data() + rest.size()) return -666;
  return code;
}

// ---- public operations: each waits for its request routine on this object ----

Routine ServerCommunication::PingServer(TextCallback callback) {
  // Must be a local of this routine, since its destructor is what marks the caller as gone.
  CallerAlive caller;
  RoutineHandle request = StartRoutine(Ping(WhileCallerLives(std::move(callback), caller)));
  // Waiting keeps this frame, and with it the flag, alive until the request has finished. Without
  // the wait the flag would drop at once and a later answer would be discarded.
  co_await request;
}

// The texts are taken by value and moved onwards because a routine's frame outlives the call that
// started it; a reference could dangle after the first suspension.
Routine ServerCommunication::SendNewUserToServer(std::string username, double score,
                                                 std::string camp, std::string text,
                                                 IdCallback callback) {
  CallerAlive caller;
  RoutineHandle request =
      StartRoutine(NewUser(std::move(username), score, std::move(camp), std::move(text),
                           WhileCallerLives(std::move(callback), caller)));
  co_await request;
}

Routine ServerCommunication::GetUserDataFromServer(std::int32_t id, std::string username,
                                                   TextCallback callback) {
  CallerAlive caller;
  RoutineHandle request = StartRoutine(
      GetUserData(id, std::move(username), WhileCallerLives(std::move(callback), caller)));
  co_await request;
}

Routine ServerCommunication::SendUserDataToServer(std::int32_t id, std::string username,
                                                  double score, std::string camp,
                                                  TextCallback callback) {
  CallerAlive caller;
  RoutineHandle request = StartRoutine(SendUserData(id, std::move(username), score, std::move(camp),
                                                    WhileCallerLives(std::move(callback), caller)));
  co_await request;
}

Routine ServerCommunication::UpdateScoreInServer(std::int32_t id, std::string username,
                                                 double score, TextCallback callback) {
  CallerAlive caller;
  RoutineHandle request = StartRoutine(
      UpdateScore(id, std::move(username), score, WhileCallerLives(std::move(callback), caller)));
  co_await request;
}

Routine ServerCommunication::CheckingVersionAndGetMessageInServer(std::string version,
                                                                  std::int32_t slideNum,
                                                                  TextCallback callback) {
  CallerAlive caller;
  RoutineHandle request = StartRoutine(CheckingVersionAndGetMessage(
      std::move(version), slideNum, WhileCallerLives(std::move(callback), caller)));
  co_await request;
}

Routine ServerCommunication::GetCountryFromInternet(TextCallback callback) {
  CallerAlive caller;
  RoutineHandle request = StartRoutine(GetCountry(WhileCallerLives(std::move(callback), caller)));
  co_await request;
}

void ServerCommunication::RequestDataListFromServer() {
  // Nothing waits for this routine and no callback is passed; its results go to the log alone.
  StartRoutine(RequestDataList());
}

// ---- request routines ----

Routine ServerCommunication::Ping(TextCallback callback) {
  HttpRequest request = ServerRequest("GET", "/ping", "");
  HttpResponse r = co_await HttpClient::Instance().Send(std::move(request));
  // The body is handed over as received, without deciphering.
  std::string answer = r.ok() ? r.body : ErrorHendler(r.error);
  if (callback) callback(answer);
}

// One callback carries both outcomes: the id from the server, or the negative code of a failure,
// so a 404 arrives as -404.
Routine ServerCommunication::NewUser(std::string username, double score, std::string camp,
                                     std::string text, IdCallback callback) {
  // The ordered JSON type writes keys in the order they are assigned, so moving these lines
  // changes the text that is sent.
  Json body;
  body["username"] = TextValue(username);
  body["text"] = TextValue(text);
  body["score"] = score;
  body["camp"] = TextValue(camp);
  HttpRequest request = ServerRequest("POST", "/store", Encipher(body.dump()));
  HttpResponse r = co_await HttpClient::Instance().Send(std::move(request));
  if (!r.ok()) {
    // The failure goes through its text form and back, so it is logged and mapped by the same
    // table as the text answers.
    std::int32_t code = ErrorCodeOf(ErrorHendler(r.error));
    if (callback) callback(code);
    co_return;
  }
  Log::Info("Command sent successfully");
  std::string plain = StringSecurity::DecryptEncryptedDataString(r.body, encKey);
  // With exceptions turned off, a malformed text yields a discarded value instead of throwing
  // inside the routine.
  auto answer = nlohmann::json::parse(plain, nullptr, false);
  std::optional<double> id = online::NumberAt(answer, "id");
  // Either step can come back empty, for a missing id or for one that does not convert, and the
  // single check below covers both.
  std::optional<std::int32_t> number = id ? online::RoundToInt32(*id) : std::nullopt;
  if (!number) {
    Log::Error("Server response does not contain an ID.");
    co_return;
  }
  if (callback) callback(*number);
}

Routine ServerCommunication::GetUserData(std::int32_t id, std::string username,
                                         TextCallback callback) {
  Json body;
  body["id"] = id;
  body["username"] = TextValue(username);
  // The id and name travel enciphered in the body even though this is a GET, so they do not appear
  // in the URL.
  HttpRequest request = ServerRequest("GET", "/get_user_data", Encipher(body.dump()));
  HttpResponse r = co_await HttpClient::Instance().Send(std::move(request));
  // Only a successful body is deciphered; the failure text is made locally and is already plain.
  std::string answer =
      r.ok() ? StringSecurity::DecryptEncryptedDataString(r.body, encKey) : ErrorHendler(r.error);
  if (callback) callback(answer);
}

Routine ServerCommunication::SendUserData(std::int32_t id, std::string username, double score,
                                          std::string camp, TextCallback callback) {
  Json body;
  body["id"] = id;
  body["username"] = TextValue(username);
  body["score"] = score;
  body["camp"] = TextValue(camp);
  HttpRequest request = ServerRequest("PUT", "/send_user_data", Encipher(body.dump()));
  HttpResponse r = co_await HttpClient::Instance().Send(std::move(request));
  // The prefix marks a success, and the server's body follows it undeciphered.
  std::string answer = r.ok() ? "Response: " + r.body : ErrorHendler(r.error);
  if (callback) callback(answer);
}

Routine ServerCommunication::UpdateScore(std::int32_t id, std::string username, double score,
                                         TextCallback callback) {
  Json body;
  body["id"] = id;
  body["username"] = TextValue(username);
  body["score"] = score;
  HttpRequest request = ServerRequest("PUT", "/update_score", Encipher(body.dump()));
  HttpResponse r = co_await HttpClient::Instance().Send(std::move(request));
  std::string answer =
      r.ok() ? "Response: " + r.body : "Error retrieving data from server: " + r.error;
  if (callback) callback(answer);
}

Routine ServerCommunication::CheckingVersionAndGetMessage(std::string version,
                                                          std::int32_t slideNum,
                                                          TextCallback callback) {
  Json body;
  body["version"] = TextValue(version);
  body["slideNum"] = slideNum;
  // Unlike the requests that carry player data, this body is sent as plain JSON, and the answer is
  // not deciphered either.
  HttpRequest request = ServerRequest("GET", "/check_version_get_news", body.dump());
  HttpResponse r = co_await HttpClient::Instance().Send(std::move(request));
  std::string answer = r.ok() ? r.body : ErrorHendler(r.error);
  if (callback) callback(answer);
}

Routine ServerCommunication::GetCountry(TextCallback callback) {
  // Built by hand because ServerRequest would put the game server's address in front and add the
  // JSON content type. The method keeps its default.
  HttpRequest request;
  request.url = geolocationUrl;
  request.timeoutMs = RequestTimeoutMs();
  HttpResponse r = co_await HttpClient::Instance().Send(std::move(request));
  // The exchange sets the flag and returns its old value in one step, so only the first failure
  // logs. A success stops at the first test and leaves the flag alone.
  if (!r.ok() && !countryLookUpFailureLogged.exchange(true))
    Log::Warning("Country look-up failed (the outside geolocation service, not the game server): " +
                 r.error + "; the player's country stays unknown");
  // Uses the variant that does not log, since ErrorHendler would write an error line on every
  // failure and defeat the single warning.
  std::string answer = r.ok() ? r.body : ErrorCodeText(r.error);
  if (callback) callback(answer);
}

void ServerCommunication::ForgetCountryLookUpFailures() {
  countryLookUpFailureLogged = false;
}

Routine ServerCommunication::RequestDataList() {
  HttpRequest request = ServerRequest("GET", "/list", "");
  // The server lists its players only to a maintainer; the key is read here, never kept in a
  // field or written anywhere.
  if (std::string key = Settings::Get().adminKey(); !key.empty())
    request.headers.emplace_back("X-Admin-Key", std::move(key));
  HttpResponse r = co_await HttpClient::Instance().Send(std::move(request));
  if (!r.ok()) {
    Log::Error("Error requesting data list from server: " + r.error);
    co_return;
  }
  auto list = nlohmann::json::parse(r.body, nullptr, false);
  // A body that is not JSON parses to a discarded value, which is no array either, so it ends here
  // too.
  if (!list.is_array()) co_return;
  for (const auto& value : list) {
    std::optional<DataItem> item = DataItem::FromJson(value);
    // The first entry that does not read as a DataItem ends the listing; those before it are
    // already logged.
    if (!item) break;
    Log::Info("ID: " + item->id + ", UserName: " + item->username +
              ", Score: " + online::ShortestText(item->score) + ", Text: " + item->text);
  }
}

}  // namespace cg
