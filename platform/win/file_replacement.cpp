/*
 * Replaces a file by filling a uniquely named temporary file beside it and renaming that over the
 * target. The constructor follows a symbolic link to the file it names, then claims a temporary
 * name by exclusive creation. Commit gives the temporary file the target's permissions, flushes
 * it, and can first move the old target to a backup before the rename. error_ keeps the errno of
 * the step that failed, and an empty temporary path means nothing is left to commit or remove.
 */
#include "platform/win/file_replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <optional>

#include "platform/win/codepage.h"
#include "platform/win/paths.h"

namespace platform {
namespace {

// A link is replaced at the file it points to, so the link stays.
std::string ResolveLink(const std::string& hostPath) {
  struct stat info;
  // lstat sees the link itself; a name that is not a link, or cannot be read, is used as given.
  if (lstat(hostPath.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return hostPath;
  char target[PATH_MAX];
  return realpath(hostPath.c_str(), target) ? std::string(target) : hostPath;
}

std::optional<mode_t> ModeOf(const std::string& hostPath) {
  struct stat info;
  if (stat(hostPath.c_str(), &info) != 0) return std::nullopt;
  return info.st_mode & 07777;
}

// The file's data and, after a rename, the folder entry reach the disk;
// errno tells why when they do not.
bool Sync(const std::string& hostPath, int flags) {
  const int fd = open(hostPath.c_str(), flags | O_CLOEXEC);
  if (fd < 0) return false;
  // EINVAL means the file cannot be synced, which counts as done; close may change errno, so the
  // sync error is saved.
  const bool synced = fsync(fd) == 0 || errno == EINVAL;
  const int syncError = errno;
  const bool closed = close(fd) == 0;
  if (!synced) errno = syncError;
  return closed && synced;
}

std::string FolderOf(const std::string& hostPath) {
  const size_t slash = hostPath.rfind('/');
  // "a.txt" has no slash and lies in ".", while "/a.txt" gives "/".
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : hostPath.substr(0, slash);
}

bool SameFile(const std::string& a, const std::string& b) {
  if (a == b) return true;
  struct stat infoA, infoB;
  return stat(a.c_str(), &infoA) == 0 && stat(b.c_str(), &infoB) == 0 && infoA.st_dev == infoB.st_dev &&
         infoA.st_ino == infoB.st_ino;
}

}  // namespace

FileReplacement::FileReplacement(std::string_view target) : targetHostPath_(ResolveLink(HostPath(target))) {
  static std::atomic<unsigned> counter{0};
  // Names run like "dir/a.txt.1234.0.tmp"; a name already taken fails with EEXIST and the next
  // counter is tried.
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string candidate =
        targetHostPath_ + "." + std::to_string(getpid()) + "." + std::to_string(counter++) + ".tmp";
    const int fd = open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      close(fd);
      tempHostPath_ = candidate;
      tempPath_ = cp1250::FromUtf8(candidate);
      return;
    }
    if (errno != EEXIST) {
      error_ = errno;
      return;
    }
  }
  error_ = EEXIST;
}

FileReplacement::~FileReplacement() {
  if (IsReady()) unlink(tempHostPath_.c_str());
}

bool FileReplacement::Commit(const char* backupPath) {
  if (!IsReady()) return false;
  const auto failed = [this] {
    error_ = errno;
    return false;
  };
  const std::optional<mode_t> oldMode = ModeOf(targetHostPath_);
  // Set before the rename, so the target never shows up with the temporary file's mode.
  if (oldMode && chmod(tempHostPath_.c_str(), *oldMode) != 0) return failed();
  if (!Sync(tempHostPath_, O_RDONLY)) return failed();

  std::string backupHostPath;
  if (backupPath && oldMode) {
    backupHostPath = HostPath(backupPath);
    if (SameFile(backupHostPath, targetHostPath_)) backupHostPath.clear();
  }
  if (!backupHostPath.empty() && rename(targetHostPath_.c_str(), backupHostPath.c_str()) != 0) return failed();
  if (rename(tempHostPath_.c_str(), targetHostPath_.c_str()) != 0) {
    const int renameError = errno;
    // Puts the old target back; its own result is ignored and the first rename's error is
    // reported.
    if (!backupHostPath.empty()) rename(backupHostPath.c_str(), targetHostPath_.c_str());
    errno = renameError;
    return failed();
  }
  // Cleared so the destructor does not unlink the file that is now the target.
  tempHostPath_.clear();
  tempPath_.clear();
  Sync(FolderOf(targetHostPath_), O_RDONLY | O_DIRECTORY);
  return true;
}

}  // namespace platform
