// AtomicFile.cpp -- POSIX implementation: mkstemp beside the target, write, fsync, rename,
// fsync of the folder.
#include "platform/io/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace cg {

namespace {

// Both switches are shared by the whole process and stay set until changed. They are atomic, so
// one thread may set them while another reads or writes files.
std::atomic<AtomicFile::Fault> g_fault{AtomicFile::Fault::None};
std::atomic<bool> g_sync{true};

[[noreturn]] void Throw(int err, const std::string& what, const std::string& path) {
  throw std::system_error(err, std::generic_category(), what + " " + path);
}

// mkstemp replaces these six characters with letters and digits.
constexpr std::string_view kTempSuffix = ".tmp-";
constexpr std::size_t kTempRandomChars = 6;

// The length check comes first, so the substr calls below cannot start past the end. For the
// target "a.xml" a match has 5 + 5 + 6 = 16 characters, as in "a.xml.tmp-Ab3dE9".
bool IsTempNameOf(std::string_view name, std::string_view target) {
  if (name.size() != target.size() + kTempSuffix.size() + kTempRandomChars) return false;
  if (name.substr(0, target.size()) != target) return false;
  if (name.substr(target.size(), kTempSuffix.size()) != kTempSuffix) return false;
  for (char c : name.substr(target.size() + kTempSuffix.size())) {
    const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!alnum) return false;
  }
  return true;
}

// "saves/a.xml" gives "saves" and "a.xml" gives ".". "/a.xml" needs its own case, since cutting at
// slash 0 would give an empty name.
std::string FolderOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Closes a descriptor and removes a temporary file unless released.
class TempFile {
 public:
  explicit TempFile(std::string templ) : path_(std::move(templ)) {
    // mkstemp writes the chosen name into its argument, so it gets a writable, zero-terminated
    // copy.
    std::vector<char> buf(path_.begin(), path_.end());
    buf.push_back('\0');
    fd_ = ::mkstemp(buf.data());
    if (fd_ < 0) {
      // With no file created, the empty path keeps the destructor from unlinking anything.
      path_.clear();
      return;
    }
    path_.assign(buf.data());
  }
  ~TempFile() {
    Close();
    if (!path_.empty()) ::unlink(path_.c_str());
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  int fd() const { return fd_; }
  const std::string& path() const { return path_; }
  int Close() {
    int rc = 0;
    if (fd_ >= 0) rc = ::close(fd_);
    // Reset even when close fails, so the destructor cannot close a number that has since been
    // given to another file.
    fd_ = -1;
    return rc;
  }
  // Gives up only the removal of the file; a descriptor still open is closed by the destructor.
  void Release() { path_.clear(); }

 private:
  std::string path_;
  int fd_ = -1;
};

// write may take fewer bytes than asked: if 4 of 10 go out, the next round sends the remaining 6
// from offset 4. A call interrupted by a signal is repeated.
void WriteAll(int fd, const char* data, std::size_t size, const std::string& path) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      Throw(errno, "Cannot write", path);
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}

void SyncFolder(const std::string& folder) {
  int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd < 0) Throw(errno, "Cannot open folder", folder);
  int rc = ::fsync(dfd);
  // Saved now because close may overwrite errno.
  int err = errno;
  ::close(dfd);
  // Some file systems cannot sync a folder; the rename itself has already happened.
  if (rc != 0 && err != EINVAL && err != EROFS) Throw(err, "Cannot sync folder", folder);
}

}  // namespace

void AtomicFile::Write(const std::string& path, std::string_view data) {
  const std::string folder = FolderOf(path);
  // The temporary file shares the target's folder because rename cannot move a file across file
  // systems.
  TempFile temp(path + std::string(kTempSuffix) + std::string(kTempRandomChars, 'X'));
  if (temp.fd() < 0) Throw(errno, "Cannot create a temporary file for", path);

  // Keep the permissions of the file being replaced; a new file stays private (0600).
  struct stat st {};
  // The mask drops the file type bits of st_mode and keeps the permission bits.
  if (::stat(path.c_str(), &st) == 0) ::fchmod(temp.fd(), st.st_mode & 07777);

  const Fault fault = g_fault.load();
  if (fault == Fault::FailWrite) {
    // For 9 bytes this writes 4; the exception then unwinds through temp, which removes the
    // partial file.
    WriteAll(temp.fd(), data.data(), data.size() / 2, temp.path());
    Throw(ENOSPC, "Cannot write", temp.path());
  }
  WriteAll(temp.fd(), data.data(), data.size(), temp.path());
  if (g_sync.load() && ::fsync(temp.fd()) != 0) Throw(errno, "Cannot sync", temp.path());
  // Closed by hand because close can still report a failed write, which the destructor would
  // ignore.
  if (temp.Close() != 0) Throw(errno, "Cannot close", temp.path());

  if (fault == Fault::StopBeforeRename) {
    // Leaves the file on disk, as a killed process would, for RemoveLeftovers to find.
    temp.Release();
    throw std::runtime_error("Write interrupted before the rename of " + path);
  }
  if (::rename(temp.path().c_str(), path.c_str()) != 0) Throw(errno, "Cannot replace", path);
  // The temporary name is gone after the rename, so the destructor must not unlink it. If the
  // folder sync below throws, the new content is already in place.
  temp.Release();
  if (g_sync.load()) SyncFolder(folder);
}

std::string AtomicFile::Read(const std::string& path) {
  if (g_fault.load() == Fault::FailRead) Throw(EIO, "Cannot read", path);
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) Throw(errno, "Cannot open", path);
  std::string out;
  struct stat st {};
  // The size is only a hint to save reallocations; the loop reads until read returns 0.
  if (::fstat(fd, &st) == 0 && st.st_size > 0) out.reserve(static_cast<std::size_t>(st.st_size));
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      ::close(fd);
      Throw(err, "Cannot read", path);
    }
    if (n == 0) break;
    out.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return out;
}

bool AtomicFile::Exists(const std::string& path) {
  struct stat st {};
  // Any stat failure gives false, not just a missing file.
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool AtomicFile::Delete(const std::string& path) {
  if (::unlink(path.c_str()) == 0) {
    if (g_sync.load()) SyncFolder(FolderOf(path));
    return true;
  }
  if (errno == ENOENT) return false;
  Throw(errno, "Cannot delete", path);
}

void AtomicFile::Rename(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) Throw(errno, "Cannot rename", from);
  if (g_sync.load()) SyncFolder(FolderOf(to));
}

// Must not run during a Write to the same path: that write's temporary file matches too, and its
// rename would fail once the file is removed.
int AtomicFile::RemoveLeftovers(const std::string& path) {
  const std::string folder = FolderOf(path);
  // Without a slash, npos + 1 wraps to 0 and the whole path is the name.
  const std::string target = path.substr(path.find_last_of('/') + 1);
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) Throw(errno, "Cannot read folder", folder);
  // Names are gathered first and deleted after closedir, so the folder does not change while it is
  // being listed.
  std::vector<std::string> leftovers;
  // readdir returns null both at the end and on an error; only errno tells them apart, so it is
  // cleared before each call.
  for (errno = 0; const dirent* entry = ::readdir(dir); errno = 0) {
    if (!IsTempNameOf(entry->d_name, target)) continue;
    // lstat, not stat: a link of that name is not ours, whatever it points at.
    const std::string candidate = folder + "/" + entry->d_name;
    struct stat st {};
    if (::lstat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode)) leftovers.push_back(candidate);
  }
  const int readErr = errno;
  ::closedir(dir);
  if (readErr != 0) Throw(readErr, "Cannot read folder", folder);

  int removed = 0;
  for (const std::string& leftover : leftovers) {
    // A file that vanished in the meantime is neither counted nor an error.
    if (::unlink(leftover.c_str()) == 0) {
      ++removed;
    } else if (errno != ENOENT) {
      Throw(errno, "Cannot delete", leftover);
    }
  }
  if (removed > 0 && g_sync.load()) SyncFolder(folder);
  return removed;
}

void AtomicFile::SetFaultForTesting(Fault fault) {
  g_fault.store(fault);
}
void AtomicFile::SetSyncForTesting(bool sync) {
  g_sync.store(sync);
}

}  // namespace cg
