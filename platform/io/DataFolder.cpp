// DataFolder.cpp -- default location per the XDG base directory rules, created on demand.
#include "platform/io/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "platform/core/Log.h"

namespace cg {

namespace {

// Works out the data folder from the override or the environment and creates it when DataFolder
// asks for it. The override and the last created path are shared under g_mutex, so CurrentLocked
// must be called with it held.
std::mutex g_mutex;
std::string g_override;
std::string g_createdPath;  // the folder last made sure of

std::string DefaultFolder() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // A relative or empty value is ignored, and so is such a HOME, for which the password database
  // is asked instead.
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/capitalguard";
  const char* home = std::getenv("HOME");
  std::string h = (home && home[0] == '/') ? home : "";
  if (h.empty()) {
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) h = pw->pw_dir;
  }
  if (h.empty()) return "capitalguard-data";
  return h + "/.local/share/capitalguard";
}

std::string CurrentLocked() {
  std::string p = g_override.empty() ? DefaultFolder() : g_override;
  // "/tmp/d//" becomes "/tmp/d", while a lone "/" is kept.
  while (p.size() > 1 && p.back() == '/')
    p.pop_back();
  return p;
}

}  // namespace

std::string DataFolder() {
  std::lock_guard lock(g_mutex);
  std::string p = CurrentLocked();
  if (g_createdPath != p) {
    std::error_code ec;
    std::filesystem::create_directories(p, ec);
    if (ec) Log::Error("Cannot create the data folder " + p + ": " + ec.message());
    // Recorded even after a failure, so later calls do not retry and log again until the path
    // changes or SetDataFolder clears it.
    g_createdPath = p;
  }
  return p;
}

std::string DataFolderPath() {
  std::lock_guard lock(g_mutex);
  return CurrentLocked();
}

void SetDataFolder(std::string path) {
  std::lock_guard lock(g_mutex);
  g_override = std::move(path);
  g_createdPath.clear();
}

}  // namespace cg
