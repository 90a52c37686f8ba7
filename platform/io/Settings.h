// Settings.h -- the build's settings: server addresses, the keys and the request time limit.
//
// Read, later ones winning, from the defaults, settings.json in the data folder, the
// environment (CAPITALGUARD_*) and the command line (`--server URL`). Values are never
// written to the log; only the names of settings that were rejected are.
#pragma once

#include <mutex>
#include <optional>
#include <string>

namespace cg {

class Settings {
 public:
  static constexpr const char* kDefaultServerBaseUrl = "http://127.0.0.1:5050";
  static constexpr const char* kDefaultGeolocationUrl = "http://ip-api.com/json";
  static constexpr const char* kDefaultSaveKey = "hU4cYq7WmB2xVn9DkR5tLs8GpZ3wFe6J";
  static constexpr const char* kDefaultServerKey = "Qm3tWv8nZc2LpYd6Hs9RbXk4Jg7NfT1e";
  static constexpr const char* kDefaultGameIdKey = "Tb5rMw2yPq8vXe3nKd";
  // The settings file in the data folder.
  static constexpr const char* kFileName = "settings.json";
  // Generous: a slow server still answers, a silent one no longer blocks the menu for good.
  static constexpr double kDefaultRequestTimeoutSeconds = 30.0;

  // The process-wide settings, loaded on first use and again whenever the data folder changes.
  static Settings& Get();

  std::string serverBaseUrl() const;  // no trailing slash
  std::string geolocationUrl() const;
  std::string saveKey() const;
  std::string serverKey() const;
  std::string gameIdKey() const;
  // The key of the maintenance list request; empty when none is set (the request then goes
  // without one).
  std::string adminKey() const;
  // Time limit of every request to the game server and the geolocation service.
  double requestTimeoutSeconds() const;

  // `--server URL`: wins over every other source, also after a reload.
  void SetServerBaseUrl(std::string url);
  // Reads every source again (tests change the environment or the file).
  void Reload();

 private:
  struct Values {
    std::string serverBaseUrl = kDefaultServerBaseUrl;
    std::string geolocationUrl = kDefaultGeolocationUrl;
    std::string saveKey = kDefaultSaveKey;
    std::string serverKey = kDefaultServerKey;
    std::string gameIdKey = kDefaultGameIdKey;
    std::string adminKey{};
    double requestTimeoutSeconds = kDefaultRequestTimeoutSeconds;
  };
  const Values& Current() const;  // call with mutex_ held
  void LoadLocked() const;

  mutable std::mutex mutex_;
  mutable Values values_;
  mutable std::optional<std::string> loadedFrom_;  // data folder of the last load
  std::optional<std::string> serverOverride_;
};

}  // namespace cg
