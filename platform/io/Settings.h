// Settings.h -- the build's settings: server addresses and the three keys.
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

  // The process-wide settings, loaded on first use and again whenever the data folder changes.
  static Settings& Get();

  std::string serverBaseUrl() const;  // no trailing slash
  std::string geolocationUrl() const;
  std::string saveKey() const;
  std::string serverKey() const;
  std::string gameIdKey() const;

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
  };
  const Values& Current() const;  // call with mutex_ held
  void LoadLocked() const;

  mutable std::mutex mutex_;
  mutable Values values_;
  mutable std::optional<std::string> loadedFrom_;  // data folder of the last load
  std::optional<std::string> serverOverride_;
};

}  // namespace cg
