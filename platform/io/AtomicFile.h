// AtomicFile.h -- whole-file reads and crash-safe whole-file writes.
//
// Write puts the bytes into a temporary file in the same folder, flushes and syncs it, renames
// it over the target and syncs the folder, so after a crash, a kill or a full disk the target
// holds either the old content or the new, never a mix or nothing.
#pragma once

#include <string>
#include <string_view>

namespace cg {

class AtomicFile {
 public:
  // Throws std::system_error (with the path in its message) when the file cannot be written;
  // the old file is then untouched and no temporary file is left behind.
  static void Write(const std::string& path, std::string_view data);
  // Throws std::system_error when the file cannot be opened or read.
  static std::string Read(const std::string& path);
  // A regular file (or a link to one) exists at `path`.
  static bool Exists(const std::string& path);
  // True when a file was removed; false when there was none. Throws on other failures.
  static bool Delete(const std::string& path);
  // Moves a file to a new name in the same folder, atomically; throws std::system_error.
  static void Rename(const std::string& from, const std::string& to);
  // Removes what writes of `path` cut short by a crash or a kill left behind: regular files in
  // the folder of `path` named exactly as Write names its temporary files. Nothing else is
  // touched, not even a link or folder of such a name. Returns how many were removed; throws
  // std::system_error when the folder cannot be read or such a file cannot be removed.
  static int RemoveLeftovers(const std::string& path);

  // For tests and benchmarks only.
  enum class Fault {
    None,
    // The write fails with ENOSPC half way through the temporary file.
    FailWrite,
    // The process "dies" after the temporary file is synced but before the rename: the
    // temporary file stays where it is and Write throws.
    StopBeforeRename,
    // Read fails with EIO, as a damaged disk or a file the process may not open would.
    FailRead,
  };
  static void SetFaultForTesting(Fault fault);
  // Off skips both fsync calls, to measure what durability costs. On by default.
  static void SetSyncForTesting(bool sync);
};

}  // namespace cg
