// Where the DDE channel's sockets live: a folder only this user can enter.
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/win/dde.h"

namespace platform::dde {
namespace {

// A folder we may put a socket in: a real folder (no link), ours, and
// closed to everybody else.
bool IsPrivateFolder(const std::string& path) {
  struct stat info;
  if (lstat(path.c_str(), &info) != 0) return false;
  return S_ISDIR(info.st_mode) && info.st_uid == getuid() && (info.st_mode & 077) == 0;
}

std::string PrivateFolder() {
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime == '/' && IsPrivateFolder(runtime)) {
    return runtime;
  }
  const char* tmp = std::getenv("TMPDIR");
  std::string base = tmp && *tmp == '/' ? tmp : "/tmp";
  const std::string folder = base + "/vexacad-" + std::to_string(getuid());
  mkdir(folder.c_str(), 0700);  // fails harmlessly when it exists; checked below
  return IsPrivateFolder(folder) ? folder : std::string();
}

// FNV-1a: a stable name for the same settings file in every process.
uint64_t NameHash(const std::string& text) {
  uint64_t hash = 1469598103934665603ull;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return hash;
}

}  // namespace

std::string SocketPath(const char* service, const char* settingsPath) {
  const std::string folder = PrivateFolder();
  if (folder.empty() || !service || !*service) return {};
  std::error_code error;
  std::filesystem::path settings = std::filesystem::absolute(settingsPath ? settingsPath : "", error);
  if (error) return {};
  std::filesystem::path canonical = std::filesystem::weakly_canonical(settings, error);
  if (!error) settings = canonical;
  // Programs meet when their settings file lies in the same folder.
  const std::filesystem::path folderOfSettings = settings.parent_path();
  std::string name;
  for (const char* c = service; *c; ++c) {
    name += std::isalnum(static_cast<unsigned char>(*c)) ? static_cast<char>(std::tolower(static_cast<unsigned char>(*c))) : '_';
  }
  char hash[17];
  std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(NameHash(folderOfSettings.string())));
  return folder + "/" + name + "-" + hash + ".dde";
}

}  // namespace platform::dde
