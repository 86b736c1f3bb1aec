#include "platform/win/profile_cache.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace platform {
namespace {

// Files changed less than this before they were read may change again
// without their time showing it.
constexpr time_t kTimeGrain = 2;
// The program uses a settings file or two; a long test run many.
constexpr size_t kMostFiles = 16;

time_t SystemNow() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return now.tv_sec;
}
ProfileCache::Clock wallClock = SystemNow;

// The file's text and its stamp as read: nothing when it cannot be read.
std::optional<std::string> ReadText(const std::string& hostPath, struct stat& info) {
  const int fd = open(hostPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string text;
  char chunk[65536];
  bool ok = true;
  for (;;) {
    const ssize_t got = read(fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      ok = got == 0;
      break;
    }
    text.append(chunk, static_cast<size_t>(got));
  }
  ok = ok && fstat(fd, &info) == 0;
  close(fd);
  if (!ok) return std::nullopt;
  return text;
}

}  // namespace

ProfileCache& ProfileCache::Get() {
  static ProfileCache cache;
  return cache;
}

bool ProfileCache::Stamp::operator==(const Stamp& other) const {
  return device == other.device && inode == other.inode && size == other.size &&
         modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
}

ProfileCache::Stamp ProfileCache::StampOf(const struct stat& info) {
  return Stamp{info.st_dev, info.st_ino, info.st_size, info.st_mtim};
}

void ProfileCache::SetClock(Clock now) { wallClock = now ? now : SystemNow; }

bool ProfileCache::IsRecent(const Stamp& stamp) { return stamp.modified.tv_sec + kTimeGrain >= wallClock(); }

ProfileCache::Entry* ProfileCache::Store(const std::string& hostPath, const Stamp& stamp, std::string text,
                                         IniFile file) {
  if (entries_.size() >= kMostFiles && !entries_.contains(hostPath)) entries_.clear();
  Entry& entry = entries_[hostPath];
  entry.stamp = stamp;
  entry.text = std::move(text);
  entry.file = std::move(file);
  entry.racy = IsRecent(stamp);
  return &entry;
}

const IniFile* ProfileCache::Read(const std::string& hostPath) {
  struct stat info;
  if (stat(hostPath.c_str(), &info) != 0) {
    entries_.erase(hostPath);
    return errno == ENOENT ? &empty_ : nullptr;
  }
  const auto found = entries_.find(hostPath);
  if (found != entries_.end() && found->second.stamp == StampOf(info) && !found->second.racy) {
    return &found->second.file;
  }
  const std::optional<std::string> text = ReadText(hostPath, info);
  if (!text) {
    entries_.erase(hostPath);
    return nullptr;
  }
  const Stamp stamp = StampOf(info);
  if (found != entries_.end() && found->second.text == *text) {
    // The same text: the parse stands, and its time may now tell.
    found->second.stamp = stamp;
    found->second.racy = IsRecent(stamp);
    return &found->second.file;
  }
  IniFile file(*text);
  return &Store(hostPath, stamp, *text, std::move(file))->file;
}

void ProfileCache::Wrote(const std::string& hostPath, std::string text, bool written) {
  struct stat info;
  if (!written || stat(hostPath.c_str(), &info) != 0) {
    entries_.erase(hostPath);
    return;
  }
  // Parsed from the text, so that it answers exactly as a fresh read would.
  IniFile file(text);
  Store(hostPath, StampOf(info), std::move(text), std::move(file));
}

}  // namespace platform
