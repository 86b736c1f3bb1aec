/*
 * Opens, closes and checks a document kept in one file, testing the host path with POSIX access().
 * The host path comes from platform::HostPath applied to the document path. Open stores a given
 * path first, then asks Usable, which checks the rights on an existing file, or the folder's
 * rights when writing may create the file. WriteFile hands the callback the path of a
 * FileReplacement's temporary file and commits it only when the callback succeeds.
 */
#include "platform/owl/file_document.h"

#include <unistd.h>

#include "platform/win/file_replacement.h"
#include "platform/win/paths.h"

namespace owl {
namespace {

// "/a/b" gives "/a", "/a" gives "/" because the slash is at 0, and a bare name gives "." so the
// check falls on the current folder.
std::string FolderOf(const std::string& hostPath) {
  const size_t slash = hostPath.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : hostPath.substr(0, slash);
}

// Whether the file can be used as mode asks: an existing file with the
// rights, or, when writing may create it, a writable folder.
bool Usable(const std::string& hostPath, int mode) {
  int rights = 0;
  if (mode & ofRead) rights |= R_OK;
  if (mode & ofWrite) rights |= W_OK;
  // An existing file must grant exactly the rights the mode asks; a mode with neither ofRead nor
  // ofWrite only needs the file to exist.
  if (access(hostPath.c_str(), F_OK) == 0) return access(hostPath.c_str(), rights ? rights : F_OK) == 0;
  const bool mayCreate = (mode & ofWrite) && !(mode & ofNoCreate);
  // A missing file needs write and search rights on its folder, since creating an entry there
  // takes both.
  return mayCreate && access(FolderOf(hostPath).c_str(), W_OK | X_OK) == 0;
}

}  // namespace

bool TFileDocument::Open(int mode, const char* path) {
  if (path && *path) SetDocPath(path);
  const std::string hostPath = GetHostPath();
  // Failing here leaves open_ and the open mode unchanged, though a newly given path has already
  // been stored.
  if (hostPath.empty() || !Usable(hostPath, mode)) return false;
  SetOpenMode(mode);
  open_ = true;
  return true;
}

bool TFileDocument::Close() {
  open_ = false;
  return true;
}

std::string TFileDocument::GetHostPath() const {
  const char* path = GetDocPath();
  return path ? platform::HostPath(path) : std::string();
}

bool TFileDocument::FileExists() const {
  const std::string hostPath = GetHostPath();
  return !hostPath.empty() && access(hostPath.c_str(), F_OK) == 0;
}

bool TFileDocument::WriteFile(const std::function<bool(const char* path)>& write, const char* backupPath) {
  const char* path = GetDocPath();
  if (!path) return false;
  platform::FileReplacement replacement(path);
  // The callback runs only once the temporary file is ready, and a false answer returns before
  // Commit.
  if (!replacement.IsReady() || !write(replacement.TempPath().c_str())) return false;
  return replacement.Commit(backupPath);
}

}  // namespace owl
