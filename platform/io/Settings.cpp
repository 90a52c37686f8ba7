// Settings.cpp -- layered loading with validation; a bad value keeps the earlier one.
#include "platform/io/Settings.h"

#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/io/AtomicFile.h"
#include "platform/io/DataFolder.h"

namespace cg {

namespace {

// The data-string cipher takes a key of exactly 32 ASCII characters; anything else would make
// every save fail, so such a value is refused here.
bool ValidCipherKey(const std::string& k) {
  // Counts bytes, not letters: a key with an accented letter in UTF-8 may look 32 characters long
  // and still be refused.
  if (k.size() != 32) return false;
  // Space (0x20) to tilde (0x7e) pass, so tabs, line breaks, DEL and every byte of a multi-byte
  // UTF-8 letter fail.
  for (unsigned char c : k)
    if (c < 0x20 || c > 0x7e) return false;
  return true;
}

// Cuts every slash at the end, so "host//" becomes "host" and a path can be appended with a slash
// of its own. A value made of slashes alone ends up empty, which Apply then refuses.
std::string TrimSlashes(std::string url) {
  while (!url.empty() && url.back() == '/')
    url.pop_back();
  return url;
}

// Selects the check in Apply: Url is trimmed first, CipherKey and HeaderText have their own tests,
// and Text only has to be non-empty.
enum class Kind { Url, CipherKey, Text, HeaderText };

// A value sent as an HTTP header must hold no line break or other control character.
bool ValidHeaderText(const std::string& v) {
  // Unsigned matters here: bytes from 0x80 up, as in UTF-8 text, pass, while as signed chars they
  // would be negative and fall below 0x20.
  for (unsigned char c : v)
    if (c < 0x20 || c == 0x7f) return false;
  return true;
}

// A time limit the client can keep: positive, finite, and at most a day.
constexpr double kMaxRequestTimeoutSeconds = 86400.0;

// Applies one candidate value, or warns by the setting's name (never its value).
void Apply(std::string& slot, const std::string& value, Kind kind, const std::string& name,
           const std::string& source) {
  // Trimmed before the test for emptiness, so a Url of "/" counts as empty and cannot replace a
  // usable address.
  std::string v = kind == Kind::Url ? TrimSlashes(value) : value;
  bool ok = !v.empty() && (kind != Kind::CipherKey || ValidCipherKey(v)) &&
            (kind != Kind::HeaderText || ValidHeaderText(v));
  if (!ok) {
    // Emptiness is tested first because it fails every kind. Url and Text have no other way to
    // fail, so the last message can only concern a HeaderText.
    Log::Warning("Setting " + name + " from " + source + " ignored: " +
                 (v.empty()                 ? "it is empty."
                  : kind == Kind::CipherKey ? "a key must have exactly 32 ASCII characters."
                                            : "it holds a control character."));
    return;
  }
  // The only write to the slot, reached after all checks, so a refused value leaves the layer
  // below in force.
  slot = std::move(v);
}

}  // namespace

Settings& Settings::Get() {
  static Settings settings;
  return settings;
}

// Builds a complete new set from the defaults up and swaps it in at the end. The caller must hold
// mutex_; the method is const because the getters trigger it, hence the mutable cache.
void Settings::LoadLocked() const {
  Values v;
  const std::string folder = DataFolderPath();
  const std::string file = folder + "/" + kFileName;

  struct Entry {
    const char* key;
    const char* env;
    // A pointer to member lets the file pass and the environment pass share one table. The time
    // limit is a double, so it stays outside the table and has no environment variable.
    std::string Values::*slot;
    Kind kind;
  };
  static const Entry kEntries[] = {
      {"serverBaseUrl", "CAPITALGUARD_SERVER_URL", &Values::serverBaseUrl, Kind::Url},
      {"geolocationUrl", "CAPITALGUARD_GEOLOCATION_URL", &Values::geolocationUrl, Kind::Url},
      {"saveKey", "CAPITALGUARD_SAVE_KEY", &Values::saveKey, Kind::CipherKey},
      {"serverKey", "CAPITALGUARD_SERVER_KEY", &Values::serverKey, Kind::CipherKey},
      {"gameIdKey", "CAPITALGUARD_GAME_ID_KEY", &Values::gameIdKey, Kind::Text},
      {"adminKey", "CAPITALGUARD_ADMIN_KEY", &Values::adminKey, Kind::HeaderText},
  };

  if (!AtomicFile::Exists(file)) {
    Log::Warning("No settings.json in the data folder; using the default settings.");
  } else {
    std::string text;
    bool read = true;
    // The file can vanish or prove unreadable after Exists has answered, so a failed read falls
    // back to the defaults, and the later layers still apply.
    try {
      text = AtomicFile::Read(file);
    } catch (const std::system_error& e) {
      read = false;
      Log::Warning(std::string("settings.json cannot be read; using the default settings: ") +
                   e.code().message());
    }
    // With exceptions off, a syntax error yields a discarded value, which is not an object either,
    // so one check below covers both cases. After a failed read neither branch runs, as its
    // warning is already logged.
    auto json = read ? nlohmann::json::parse(text, nullptr, false) : nlohmann::json();
    if (read && !json.is_object()) {
      Log::Warning("settings.json is not a JSON object; using the default settings.");
    } else if (read) {
      for (const Entry& e : kEntries) {
        auto it = json.find(e.key);
        if (it == json.end()) continue;
        // Checked first because get<std::string>() throws on any other JSON type; one bad entry
        // must not stop the rest from loading.
        if (!it->is_string()) {
          Log::Warning(std::string("Setting ") + e.key +
                       " from settings.json ignored: not a text.");
          continue;
        }
        Apply(v.*e.slot, it->get<std::string>(), e.kind, e.key, "settings.json");
      }
      if (auto it = json.find("requestTimeoutSeconds"); it != json.end()) {
        // Anything but a number becomes 0.0 and fails the range test below, so 0.5 and 86400 are
        // taken, while 0, 86401 and the text "30" all end in the same warning.
        double seconds = it->is_number() ? it->get<double>() : 0.0;
        if (std::isfinite(seconds) && seconds > 0.0 && seconds <= kMaxRequestTimeoutSeconds)
          v.requestTimeoutSeconds = seconds;
        else
          Log::Warning(
              "Setting requestTimeoutSeconds from settings.json ignored: not a number of "
              "seconds above 0 and up to a day.");
      }
    }
  }

  // Runs after the file so that the environment wins. A variable set to nothing counts as unset
  // and is skipped without a warning.
  for (const Entry& e : kEntries) {
    const char* env = std::getenv(e.env);
    if (env && env[0] != '\0') Apply(v.*e.slot, env, e.kind, e.key, e.env);
  }
  if (serverOverride_)
    Apply(v.serverBaseUrl, *serverOverride_, Kind::Url, "serverBaseUrl", "--server");

  // Nothing is stored until here, so an exception on the way leaves the earlier values whole. The
  // folder noted is the one read at the start; if it changed meanwhile, the next Current() loads
  // again.
  values_ = std::move(v);
  loadedFrom_ = folder;
}

// The reference points into values_, which a later load overwrites, so it is good only while
// mutex_ is held.
const Settings::Values& Settings::Current() const {
  if (!loadedFrom_ || *loadedFrom_ != DataFolderPath()) LoadLocked();
  return values_;
}

// Returns a copy, made before the lock is released, so a reload on another thread cannot change
// the text under the caller. The other getters work the same way.
std::string Settings::serverBaseUrl() const {
  std::lock_guard lock(mutex_);
  return Current().serverBaseUrl;
}
std::string Settings::geolocationUrl() const {
  std::lock_guard lock(mutex_);
  return Current().geolocationUrl;
}
std::string Settings::saveKey() const {
  std::lock_guard lock(mutex_);
  return Current().saveKey;
}
std::string Settings::serverKey() const {
  std::lock_guard lock(mutex_);
  return Current().serverKey;
}
std::string Settings::gameIdKey() const {
  std::lock_guard lock(mutex_);
  return Current().gameIdKey;
}

std::string Settings::adminKey() const {
  std::lock_guard lock(mutex_);
  return Current().adminKey;
}
double Settings::requestTimeoutSeconds() const {
  std::lock_guard lock(mutex_);
  return Current().requestTimeoutSeconds;
}

// Before the first load the address is only remembered, and LoadLocked applies it as its last
// layer; afterwards it goes straight into the cached values without reading the file again.
void Settings::SetServerBaseUrl(std::string url) {
  std::lock_guard lock(mutex_);
  serverOverride_ = std::move(url);
  if (loadedFrom_)
    Apply(values_.serverBaseUrl, *serverOverride_, Kind::Url, "serverBaseUrl", "--server");
}

// Skips the folder comparison in Current(), which would not notice a changed file or variable in
// the same folder.
void Settings::Reload() {
  std::lock_guard lock(mutex_);
  LoadLocked();
}

}  // namespace cg
