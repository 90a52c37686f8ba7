// TempFolder.cpp -- unique names from the process id and a serial, so parallel test processes
// and several folders in one process never share one.
#include "platform/io/TempFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/io/DataFolder.h"

namespace cg {

TempFolder::TempFolder(std::string_view prefix, Use use) : use_(use) {
  static std::atomic<int> serial{0};
  path_ = std::filesystem::temp_directory_path() /
          (std::string(prefix) + "-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
  // Made here and for this user only: never a folder or link someone else put under the name.
  if (::mkdir(path_.c_str(), 0700) != 0) {
    const std::error_code ec(errno, std::generic_category());
    throw std::filesystem::filesystem_error("Cannot make the folder", path_, ec);
  }
  if (use_ == Use::AsDataFolder) SetDataFolder(path_.string());
}

TempFolder::~TempFolder() {
  // Before the removal, so nothing that asks for the data folder makes this one again.
  if (use_ == Use::AsDataFolder) SetDataFolder("");
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
  if (ec) Log::Warning("Cannot remove the folder " + path_.string() + ": " + ec.message());
}

}  // namespace cg
