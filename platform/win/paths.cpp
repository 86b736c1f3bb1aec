/*
 * Turns the program's CP1250, Windows-style paths into host paths and reports where the running
 * program lives. HostPath rewrites separators, drops a drive prefix and converts to UTF-8. Only
 * when that result does not exist does LookUpIgnoringCase walk it component by component, using
 * FindIgnoringCase to scan each folder for a match that ignores case. ProgramPath reads
 * /proc/self/exe once and keeps the result for the process. ProgramFolder and GetModuleFileName
 * build on ProgramPath, and _access on HostPath.
 */
#include "platform/win/paths.h"
#include "platform/win/module.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/win/charcase.h"
#include "platform/win/codepage.h"

namespace platform {
namespace {

bool Exists(const std::string& hostPath) {
  struct stat info;
  // lstat does not follow links, so a dangling symbolic link still counts as existing and is not
  // swapped for a match that differs in case.
  return lstat(hostPath.c_str(), &info) == 0;
}

std::string Join(const std::string& folder, std::string_view name) {
  std::string joined = folder;
  // An empty folder gives the bare name, a relative path. A folder that already ends in '/', such
  // as the root "/", gets no second separator.
  if (!joined.empty() && joined.back() != '/') joined += '/';
  joined.append(name);
  return joined;
}

// The entry of folder whose name equals name without regard to case; the
// first in byte order when several do.
std::optional<std::string> FindIgnoringCase(const std::string& folder, std::string_view name) {
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return std::nullopt;
  // Names are compared as CP1250; a character CP1250 lacks becomes NUL,
  // which no wanted name contains.
  const std::string wanted = cp1250::FromUtf8(name);
  std::optional<std::string> found;
  while (const dirent* entry = readdir(dir)) {
    const std::string_view entryName = entry->d_name;
    if (entryName == "." || entryName == "..") continue;
    if (!cp1250::EqualNoCase(cp1250::FromUtf8(entryName, '\0'), wanted)) continue;
    // Several entries can match when their names differ only in case. Taking the least in byte
    // order makes the choice independent of readdir's order.
    if (!found || entryName < *found) found = std::string(entryName);
  }
  closedir(dir);
  return found;
}

std::string LookUpIgnoringCase(const std::string& hostPath) {
  // A leading '/' keeps the result absolute. front() needs a non-empty path, which HostPath checks
  // before calling.
  std::string resolved = hostPath.front() == '/' ? "/" : "";
  bool searching = true;
  std::string_view rest = hostPath;
  while (!rest.empty()) {
    const size_t slash = rest.find('/');
    const std::string_view component = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    // Empty components from doubled or trailing slashes are dropped, so "a//b/" walks only a and
    // b.
    if (component.empty()) continue;
    std::string next = Join(resolved, component);
    // '.' and '..' are kept as written, since FindIgnoringCase skips those entries and could never
    // match them.
    if (searching && component != "." && component != ".." && !Exists(next)) {
      if (const auto match = FindIgnoringCase(resolved, component)) {
        next = Join(resolved, *match);
      } else {
        searching = false;  // nothing below a missing folder can exist
      }
    }
    resolved = std::move(next);
  }
  // A trailing '/' of the input is put back, because the loop drops the final empty component;
  // e.g. "Dir/" resolves to "dir/".
  if (hostPath.back() == '/' && !resolved.empty() && resolved.back() != '/') resolved += '/';
  return resolved;
}

std::string ReadProgramPath() {
  std::vector<char> buffer(256);
  for (;;) {
    const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length < 0) return std::string();
    // readlink neither terminates nor reports a cut path, so a length equal to the buffer size may
    // be cut; the buffer then doubles and the read repeats.
    if (static_cast<size_t>(length) < buffer.size()) {
      return cp1250::FromUtf8(std::string_view(buffer.data(), static_cast<size_t>(length)));
    }
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace

const std::string& ProgramPath() {
  static const std::string path = ReadProgramPath();
  return path;
}

std::string ProgramFolder() {
  const std::string& path = ProgramPath();
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return std::string();
  // A program directly in the root gives the folder "/" rather than an empty text.
  return path.substr(0, slash == 0 ? 1 : slash);
}

std::string HostPath(std::string_view path) {
  std::string local(path);
  std::replace(local.begin(), local.end(), '\\', '/');
  const auto isDriveLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  if (local.size() >= 2 && isDriveLetter(local[0]) && local[1] == ':') local.erase(0, 2);
  std::string host = cp1250::ToUtf8(local);
  if (host.empty() || Exists(host)) return host;
  return LookUpIgnoringCase(host);
}

}  // namespace platform

DWORD GetModuleFileName(HINSTANCE module, LPSTR buffer, DWORD size) {
  // Only a null module or the program's own handle is answered.
  if ((module != nullptr && module != GetModuleHandle(nullptr)) || buffer == nullptr || size == 0) return 0;
  const std::string& path = platform::ProgramPath();
  if (path.size() < size) {
    std::memcpy(buffer, path.c_str(), path.size() + 1);
    return static_cast<DWORD>(path.size());
  }
  // When the path does not fit, size-1 bytes and a terminator are copied and size is returned;
  // e.g. size 4 gives 3 characters and returns 4.
  std::memcpy(buffer, path.data(), size - 1);
  buffer[size - 1] = '\0';
  return size;
}

int _access(LPCSTR path, int mode) {
  if (path == nullptr) return -1;
  // Mode bits 4 and 2 map to R_OK and W_OK. Mode 0, or a mode with neither bit set, checks only
  // that the path exists.
  const int wanted = ((mode & 4) ? R_OK : 0) | ((mode & 2) ? W_OK : 0);
  return access(platform::HostPath(path).c_str(), wanted == 0 ? F_OK : wanted) == 0 ? 0 : -1;
}
