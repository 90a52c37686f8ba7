// ServerCommunication.h -- the client of the game server and of the geolocation service.
//
// Each public operation is a routine the caller starts on its own behaviour:
//
//   StartRoutine(netControl->PingServer([this](const std::string& answer) { ... }));
//
// It starts the matching request routine on the client's own object and waits for it. The
// callback runs on the main thread when the answer has arrived; failures come as texts with a
// negative code ("Error: -404"), never as exceptions. A callback whose caller's routine has
// ended (stopped, or its object destroyed) is not called.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/io/HttpClient.h"
#include "platform/io/Settings.h"

namespace cg {

class ServerCommunication : public Behaviour {
  CG_COMPONENT(ServerCommunication)
 public:
  using TextCallback = std::function<void(const std::string&)>;
  using IdCallback = std::function<void(std::int32_t)>;

  std::string serverBaseUrl = Settings::Get().serverBaseUrl();  // no trailing slash
  // Key of the data-string cipher for server bodies; never in a dump or the log.
  std::string encKey = Settings::Get().serverKey();
  // The public geolocation service that tells the player's country at registration.
  std::string geolocationUrl = Settings::Get().geolocationUrl();

  Routine PingServer(TextCallback callback);
  Routine SendNewUserToServer(std::string username, double score, std::string camp,
                              std::string text, IdCallback callback);
  Routine GetUserDataFromServer(std::int32_t id, std::string username, TextCallback callback);
  Routine SendUserDataToServer(std::int32_t id, std::string username, double score,
                               std::string camp, TextCallback callback);
  Routine UpdateScoreInServer(std::int32_t id, std::string username, double score,
                              TextCallback callback);
  Routine CheckingVersionAndGetMessageInServer(std::string version, std::int32_t slideNum,
                                               TextCallback callback);
  Routine GetCountryFromInternet(TextCallback callback);
  // Logs the unsorted player list; maintenance only. Returns at once.
  void RequestDataListFromServer();

  // A failure text as the callers read it: "Error: -404" and the like; logs the failure.
  static std::string ErrorHendler(const std::string& sourceErr);
  // The same text without the log line.
  static std::string ErrorCodeText(const std::string& sourceErr);
  // The country look-up goes to an outside service, not the game server: without the internet
  // it fails on every menu visit while the game server answers. It says so once a run, as a
  // warning; this starts a new run for that, for tests that play several in one process.
  static void ForgetCountryLookUpFailures();
  // The code in an "Error: -NNN" answer (-666 when it cannot be read).
  static std::int32_t ErrorCodeOf(const std::string& answer);
  static bool IsErrorAnswer(const std::string& answer) {
    return answer.find("Error: -") != std::string::npos;
  }

  // A request to the game server: JSON content type, the body as given, the time limit.
  HttpRequest ServerRequest(const std::string& method, const std::string& path,
                            std::string body) const;
  // The JSON text enciphered under encKey: what travels in most bodies.
  std::string Encipher(const std::string& json) const;

 private:
  Routine Ping(TextCallback callback);
  Routine NewUser(std::string username, double score, std::string camp, std::string text,
                  IdCallback callback);
  Routine GetUserData(std::int32_t id, std::string username, TextCallback callback);
  Routine SendUserData(std::int32_t id, std::string username, double score, std::string camp,
                       TextCallback callback);
  Routine UpdateScore(std::int32_t id, std::string username, double score, TextCallback callback);
  Routine CheckingVersionAndGetMessage(std::string version, std::int32_t slideNum,
                                       TextCallback callback);
  Routine GetCountry(TextCallback callback);
  Routine RequestDataList();
};

// The time limit of the settings, in the HTTP client's milliseconds.
long RequestTimeoutMs();

}  // namespace cg
