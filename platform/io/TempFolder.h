// TempFolder.h -- a folder of its own under the system's temporary folder (TMPDIR, else /tmp),
// made on construction and removed with everything in it on destruction, for a battle or a
// test that must neither touch the player's data nor leave files behind.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace cg {

class TempFolder {
 public:
  enum class Use {
    Plain,
    // The data folder from construction to destruction, then the default one again.
    AsDataFolder,
  };

  // Named "<prefix>-<process id>-<serial>", readable by this user only; what an earlier
  // process with the same id left under that name is cleared first. Throws
  // std::filesystem::filesystem_error when the folder cannot be made (also when the name is
  // taken by something this user cannot remove).
  explicit TempFolder(std::string_view prefix, Use use = Use::Plain);
  // A folder that cannot be removed is logged, never thrown.
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string string() const { return path_.string(); }

 private:
  std::filesystem::path path_;
  Use use_;
};

}  // namespace cg
