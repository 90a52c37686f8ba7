// ReplayStartState.cpp -- the data folder's files and the key fingerprints of a replay's start.
#include "platform/replay/ReplayStartState.h"

#include <openssl/evp.h>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/io/AtomicFile.h"
#include "platform/io/DataFolder.h"
#include "platform/io/Settings.h"

namespace cg {

namespace {

// Saves are a few kilobytes; anything this big in the data folder is not the game's.
constexpr std::uintmax_t kMaxStartFile = 1024 * 1024;
constexpr const char* kReplaySuffix = ".replay";

// Twelve hex digits of SHA-256: tells two keys apart, gives nothing of either away.
std::string Fingerprint(const std::string& key) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  EVP_Digest(key.data(), key.size(), digest, &size, EVP_sha256(), nullptr);
  static const char* kHex = "0123456789abcdef";
  std::string out;
  for (unsigned int i = 0; i < 6 && i < size; ++i) {
    out += kHex[digest[i] >> 4];
    out += kHex[digest[i] & 15];
  }
  return out;
}

// The keys that decide how saves and server answers read, by their setting names.
std::vector<std::pair<std::string, std::string>> KeyFingerprints() {
  const Settings& s = Settings::Get();
  return {{"saveKey", Fingerprint(s.saveKey())},
          {"serverKey", Fingerprint(s.serverKey())},
          {"gameIdKey", Fingerprint(s.gameIdKey())}};
}

std::string JoinFingerprints(const std::vector<std::pair<std::string, std::string>>& keys) {
  std::string out;
  for (const auto& [name, print] : keys)
    out += (out.empty() ? "" : ";") + name + "=" + print;
  return out;
}

}  // namespace

ReplayStart CaptureReplayStart(std::uint64_t seed, std::string firstScene, std::string sky) {
  ReplayStart start;
  start.seed = seed;
  start.scene = std::move(firstScene);
  start.sky = std::move(sky);
  start.keyFingerprints = JoinFingerprints(KeyFingerprints());
  namespace fs = std::filesystem;
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(DataFolder(), ec)) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_regular_file(ec) || name == Settings::kFileName ||
        name.ends_with(kReplaySuffix) || !IsPlainReplayFileName(name))
      continue;
    if (entry.file_size(ec) > kMaxStartFile) {
      Log::Warning("The replay leaves out " + name + ": too big for a save");
      continue;
    }
    try {
      start.files.emplace_back(name, AtomicFile::Read(entry.path().string()));
    } catch (const std::system_error& e) {
      Log::Warning("The replay leaves out " + name + ": " + e.code().message());
    }
  }
  // The folder's order is the file system's; the file's should not be.
  std::sort(start.files.begin(), start.files.end());
  return start;
}

bool LayOutReplayStart(const ReplayStart& start, const std::string& folder, std::string* error) {
  if (start.keyFingerprints != JoinFingerprints(KeyFingerprints())) {
    for (const auto& [name, print] : KeyFingerprints()) {
      if (start.keyFingerprints.find(name + "=" + print) == std::string::npos) {
        *error = "it was recorded with another " + name +
                 " than the one in force now, so its saves would read differently: give the "
                 "game the key it was recorded with";
        return false;
      }
    }
    *error = "it was recorded with other keys than those in force now";
    return false;
  }
  for (const auto& [name, bytes] : start.files) {
    try {
      AtomicFile::Write(folder + "/" + name, bytes);
    } catch (const std::system_error& e) {
      *error = "its save " + name + " cannot be laid out: " + e.code().message();
      return false;
    }
  }
  return true;
}

}  // namespace cg
