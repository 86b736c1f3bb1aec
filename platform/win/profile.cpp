/*
 * Implements the private-profile calls on top of IniFile and ProfileCache, adding atomic file
 * replacement and write batching. Every call maps its file name through HostFileName and then
 * looks for an open ProfileBatch on that host path. While such a batch exists, reads see its
 * in-memory IniFile and writes edit it, and only Commit writes the file. Without a batch, a write
 * copies the cached parse, edits the copy, replaces the file through ReplaceFile and tells the
 * cache what it wrote. Only one batch can be open at a time; it is held in openBatch.
 */
#include "platform/win/profile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/win/inifile.h"
#include "platform/win/paths.h"
#include "platform/win/profile_cache.h"

namespace {

// A relative settings file name is taken in the program's folder, which is
// where the program keeps its settings.
std::string HostFileName(LPCSTR fileName) {
  std::string name = fileName;
  // Names beginning with '/', '\\' or a drive prefix are absolute. An empty name stays empty.
  const bool relative = !name.empty() && name[0] != '/' && name[0] != '\\' &&
                        !(name.size() >= 2 && name[1] == ':');
  if (relative) name = platform::ProgramFolder() + "/" + name;
  return platform::HostPath(name);
}

bool WriteAll(int fd, const std::string& text) {
  const char* data = text.data();
  size_t left = text.size();
  while (left > 0) {
    const ssize_t written = write(fd, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    left -= static_cast<size_t>(written);
  }
  return true;
}

// Writes a temporary file beside the target and renames it over the target,
// so the file on disk is always either the old or the new whole text.
bool ReplaceFile(std::string hostPath, const std::string& text) {
  struct stat info;
  std::optional<mode_t> mode;
  if (lstat(hostPath.c_str(), &info) == 0) {
    if (S_ISLNK(info.st_mode)) {
      // Replace the file the link points at, not the link.
      char target[PATH_MAX];
      // realpath follows the whole chain of links. A dangling link makes the write fail rather
      // than create the link's target.
      if (!realpath(hostPath.c_str(), target) || stat(target, &info) != 0) return false;
      hostPath = target;
    }
    // The new file takes over the old one's permission bits. A file that did not exist yet keeps
    // open's 0666 less the umask.
    mode = info.st_mode & 07777;
  }
  static std::atomic<unsigned> counter{0};
  std::string temporary;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    // The process id plus a counter keeps names apart within and across processes. With O_EXCL a
    // leftover file of the same name gives EEXIST, and the loop tries the next counter, up to 100
    // times.
    temporary = hostPath + "." + std::to_string(getpid()) + "." + std::to_string(counter++) + ".tmp";
    fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return false;
  }
  if (fd < 0) return false;
  // fsync runs before rename, so the renamed file already has its text on disk. A failure at any
  // step removes the temporary and leaves the target as it was.
  bool ok = WriteAll(fd, text) && (!mode || fchmod(fd, *mode) == 0) && fsync(fd) == 0;
  // close runs even after a failed write, so the descriptor is not leaked.
  ok = close(fd) == 0 && ok;
  ok = ok && rename(temporary.c_str(), hostPath.c_str()) == 0;
  if (!ok) unlink(temporary.c_str());
  return ok;
}

// Copies text with a terminator, cut to size-1 characters.
DWORD CopyValue(std::string_view text, LPSTR buffer, DWORD size) {
  // size must be at least 1, which GetPrivateProfileString checks. E.g. "abcdef" with size 4
  // copies "abc" and returns 3.
  const size_t length = std::min<size_t>(text.size(), size - 1);
  std::memcpy(buffer, text.data(), length);
  buffer[length] = '\0';
  return static_cast<DWORD>(length);
}

// Copies names as NUL-terminated strings followed by one more NUL. A list cut
// to the buffer still ends in two NULs and returns size-2.
DWORD CopyList(const std::vector<std::string>& names, LPSTR buffer, DWORD size) {
  if (size < 2) {
    buffer[0] = '\0';
    return 0;
  }
  size_t used = 0;
  for (const std::string& name : names) {
    // Each name needs its length plus its NUL, plus room for the final NUL. E.g. names "ab" and
    // "cd" with size 6: "ab" fits (used 3), "cd" needs 7, so room is 1 and the buffer holds
    // "ab\0c\0\0" and 4 is returned.
    if (used + name.size() + 2 > size) {
      // The part of the name that fits, then the two NULs.
      const size_t room = used < size - 2 ? size - 2 - used : 0;
      std::memcpy(buffer + used, name.data(), room);
      buffer[size - 2] = '\0';
      buffer[size - 1] = '\0';
      return size - 2;
    }
    std::memcpy(buffer + used, name.c_str(), name.size() + 1);
    used += name.size() + 1;
  }
  buffer[used] = '\0';
  // An empty list is two NULs, and the size check above leaves room for both.
  if (used == 0) buffer[1] = '\0';
  return static_cast<DWORD>(used);
}

std::string_view Unquoted(std::string_view value) {
  // Quotes are removed only when they stand at both ends. "\"a\"" gives a, while "\"a" stays as it
  // is.
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

std::string_view TrimmedDefault(LPCSTR defaultValue) {
  // A null default reads as empty. Only trailing blanks and tabs are trimmed; leading ones stay.
  std::string_view text = defaultValue ? defaultValue : "";
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

bool HasLineBreak(LPCSTR text) { return text && std::strpbrk(text, "\r\n") != nullptr; }

}  // namespace

// readable false means the file exists but could not be read, so the batch refuses writes and
// Commit fails. refused records a write rejected for a line break or a null section, and it also
// makes Commit fail.
struct platform::ProfileBatch::State {
  std::string hostPath;
  IniFile file;
  bool readable = true;
  bool changed = false;
  bool refused = false;
};

namespace {

// BatchFor matches the open batch by host path, so differently written names of the same file
// share it.
platform::ProfileBatch::State* openBatch = nullptr;

platform::ProfileBatch::State* BatchFor(const std::string& hostPath) {
  return openBatch && openBatch->hostPath == hostPath ? openBatch : nullptr;
}

}  // namespace

platform::ProfileBatch::ProfileBatch(LPCSTR fileName) {
  // A second batch while one is open, or a null name, leaves state_ null. Such a batch gathers
  // nothing, and its Commit returns false.
  if (openBatch || fileName == nullptr) return;
  state_ = new State;
  state_->hostPath = HostFileName(fileName);
  const IniFile* parsed = ProfileCache::Get().Read(state_->hostPath);
  if (parsed) {
    // The batch edits its own copy, so the cache's parse keeps matching the file on disk.
    state_->file = *parsed;
  } else {
    state_->readable = false;
  }
  openBatch = state_;
}

platform::ProfileBatch::~ProfileBatch() {
  if (openBatch == state_) openBatch = nullptr;
  delete state_;
}

bool platform::ProfileBatch::Commit() {
  if (!state_) return false;
  // The batch is closed first, so even a failed or refused commit stops taking later writes.
  if (openBatch == state_) openBatch = nullptr;
  if (!state_->readable || state_->refused) return false;
  if (!state_->changed) return true;
  std::string text = state_->file.Text();
  const bool written = ReplaceFile(state_->hostPath, text);
  // The cache gets the new text even on failure; with written false it forgets the file, and the
  // next read goes to disk.
  ProfileCache::Get().Wrote(state_->hostPath, std::move(text), written);
  state_->changed = false;
  return written;
}

DWORD GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer,
                              DWORD size, LPCSTR fileName) {
  if (buffer == nullptr || size == 0) return 0;
  static const IniFile kNone;
  const IniFile* parsed = nullptr;
  if (fileName) {
    const std::string hostPath = HostFileName(fileName);
    auto* batch = BatchFor(hostPath);
    // A batch on an unreadable file reads as empty, just as such a file does without a batch.
    parsed = batch ? (batch->readable ? &batch->file : nullptr) : platform::ProfileCache::Get().Read(hostPath);
  }
  const IniFile& file = parsed ? *parsed : kNone;
  // A null section lists the sections whatever the key is.
  if (section == nullptr) return CopyList(file.SectionNames(), buffer, size);
  if (key == nullptr) return CopyList(file.KeyNames(section), buffer, size);
  if (const auto value = file.Value(section, key)) return CopyValue(Unquoted(*value), buffer, size);
  return CopyValue(TrimmedDefault(defaultValue), buffer, size);
}

UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR fileName) {
  char text[64];
  // With an empty default, a missing key and an empty value both give defaultValue. The value is
  // read cut to 63 characters.
  if (GetPrivateProfileString(section, key, "", text, sizeof text, fileName) == 0) {
    return static_cast<UINT>(defaultValue);
  }
  const char* p = text;
  while (*p == ' ' || *p == '\t') ++p;
  const bool negative = *p == '-';
  if (negative || *p == '+') ++p;
  UINT number = 0;  // wraps like the 32-bit arithmetic the callers expect
  // E.g. "-5" gives 0u - 5, which is 4294967291 and reads back as -5 through an int.
  for (; *p >= '0' && *p <= '9'; ++p) number = number * 10 + static_cast<UINT>(*p - '0');
  return negative ? 0u - number : number;
}

BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName) {
  // A line break would let a name or value start lines of its own.
  if (section == nullptr || fileName == nullptr || HasLineBreak(section) || HasLineBreak(key) ||
      HasLineBreak(value)) {
    // A refused write still marks a batch on the same file, so that batch's Commit reports the
    // loss.
    if (fileName != nullptr) {
      if (auto* batch = BatchFor(HostFileName(fileName))) batch->refused = true;
    }
    return FALSE;
  }
  const std::string hostPath = HostFileName(fileName);
  if (auto* batch = BatchFor(hostPath)) {
    // A file that could not be read is not edited, not even in memory.
    if (!batch->readable) return FALSE;
    bool edited;
    if (key == nullptr) {
      edited = batch->file.DeleteSection(section);
    } else if (value == nullptr) {
      edited = batch->file.DeleteKey(section, key);
    } else {
      edited = batch->file.SetValue(section, key, value);
    }
    // changed only ever turns true, so an edit that later restores a value still rewrites the
    // file.
    batch->changed = batch->changed || edited;
    // TRUE even when nothing changed, as on the path without a batch.
    return TRUE;
  }
  const IniFile* parsed = platform::ProfileCache::Get().Read(hostPath);
  // A file that exists but cannot be read is never replaced.
  if (!parsed) return FALSE;
  IniFile file(*parsed);
  bool changed;
  if (key == nullptr) {
    changed = file.DeleteSection(section);
  } else if (value == nullptr) {
    changed = file.DeleteKey(section, key);
  } else {
    changed = file.SetValue(section, key, value);
  }
  // When the edit reports no change the file is not touched, and the call still succeeds.
  if (!changed) return TRUE;
  std::string text = file.Text();
  const bool written = ReplaceFile(hostPath, text);
  platform::ProfileCache::Get().Wrote(hostPath, std::move(text), written);
  return written ? TRUE : FALSE;
}
