/*
 * Turns an errno value into a numbered, translatable Vexa::String message. It also probes a path
 * with stat and open to find the errno that keeps it from being read.
 */
#include "model/file_error_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "model/vexa_string.h"
#include "platform/win/paths.h"

std::string FileErrorText(int error, FileAccess access) {
  const bool reading = access == FileAccess::Read;
  switch (error) {
    case 0: return Vexa::String(1263, "Risba presega meje, ki jih oblika zapisa dopušča.").CStr();
    case ENOSPC:
    case EDQUOT: return Vexa::String(1244, "Na disku ni dovolj prostora.").CStr();
    case EACCES:
    case EPERM:
      // Both errors share one pair of texts; access chooses between the read and the write text.
      return reading ? Vexa::String(1245, "Ni dovoljenja za branje.").CStr()
                     : Vexa::String(1246, "Ni dovoljenja za pisanje.").CStr();
    case EROFS: return Vexa::String(1247, "Disk je samo za branje.").CStr();
    case ENOENT:
    case ENOTDIR: return Vexa::String(1248, "Datoteka ali mapa ne obstaja.").CStr();
    case EFBIG: return Vexa::String(1249, "Datoteka bi presegla največjo velikost, ki jo sistem dopušča.").CStr();
    case EISDIR: return Vexa::String(1262, "To je mapa, ne datoteka.").CStr();
    // An unknown error such as 5 gives the numbered text, a space, "5" and a full stop.
    default: return std::string(Vexa::String(1254, "Sistemska napaka št.").CStr()) + " " + std::to_string(error) + ".";
  }
}

int UnreadableFileError(const std::string& path) {
  const std::string hostPath = platform::HostPath(path);
  struct stat info;
  // stat runs on the host form of the path, and its errno is returned as is, for example ENOENT
  // for a missing file.
  if (::stat(hostPath.c_str(), &info) != 0) return errno;
  // Folders are caught here because opening a directory read-only succeeds on POSIX.
  if (S_ISDIR(info.st_mode)) return EISDIR;
  const int fd = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC);
  // The descriptor is only a probe and is closed at once; O_CLOEXEC keeps it out of any child
  // process started meanwhile.
  if (fd < 0) return errno;
  ::close(fd);
  return 0;
}
