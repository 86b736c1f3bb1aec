#pragma once
// Settings files as parsed, kept while they are unchanged on disk: the
// program reads hundreds of keys one call at a time, and each call would
// otherwise read and parse the whole file again.
//
// A file counts as unchanged while its device, inode, size and modification
// time are. Times are coarse (a write may leave them as they were), so a
// file changed shortly before it was read is compared by its text as well
// until it is old enough for its time to tell. Used from the GUI thread only.

#include <sys/stat.h>

#include <ctime>
#include <map>
#include <optional>
#include <string>

#include "platform/win/inifile.h"

namespace platform {

class ProfileCache {
 public:
  static ProfileCache& Get();

  // The parsed file: empty when it does not exist, null when it exists but
  // cannot be read. Valid until the next call.
  const IniFile* Read(const std::string& hostPath);
  // Our own write put text at hostPath (written false: it may have failed
  // half-way, and the file is read again next time).
  void Wrote(const std::string& hostPath, std::string text, bool written);
  // Forgets every parsed file; the next read of each reads it afresh.
  void Clear() { entries_.clear(); }

  // The wall clock that tells whether a file is recent. A program that must
  // run an input the same way every time (the fuzz harnesses) installs a
  // fixed one; null restores the system's.
  using Clock = time_t (*)();
  static void SetClock(Clock clock);

 private:
  struct Stamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    bool operator==(const Stamp& other) const;
  };
  struct Entry {
    Stamp stamp;
    std::string text;
    IniFile file;
    bool racy = true;  // changed too recently for its time to tell
  };
  static Stamp StampOf(const struct stat& info);
  static bool IsRecent(const Stamp& stamp);
  Entry* Store(const std::string& hostPath, const Stamp& stamp, std::string text, IniFile file);

  std::map<std::string, Entry> entries_;
  IniFile empty_;
};

}  // namespace platform
