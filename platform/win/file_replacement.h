#pragma once
// Writing a file so that a failed write never costs the old one: the writer
// fills a temporary file in the target's folder, and only a complete write
// replaces the target, in one rename.
//
//   platform::FileReplacement replacement(path);
//   if (!replacement.IsReady()) return false;
//   Write(replacement.TempPath());            // may throw
//   return replacement.Commit(backupPath);   // the target changes only here
//
// A replacement that is not committed removes its temporary file.

#include <string>
#include <string_view>

namespace platform {

class FileReplacement {
 public:
  // Creates an empty temporary file beside target (a path as the program
  // holds it).
  explicit FileReplacement(std::string_view target);
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // False when the temporary file could not be created (a missing or
  // read-only folder); nothing can be committed then.
  bool IsReady() const { return !tempHostPath_.empty(); }

  // The temporary file as a program path, for writers that open files by
  // the program's paths.
  const std::string& TempPath() const { return tempPath_; }
  // The temporary file as the file system names it (UTF-8), for writers
  // that open it themselves.
  const std::string& TempHostPath() const { return tempHostPath_; }

  // Makes the written temporary file the target, with the target's
  // permissions when it existed. With backupPath, an existing target first
  // becomes that file (replacing an older one); a backup path that names the
  // target itself is no backup and is skipped. False when the data could not
  // be made durable or a rename failed; the target then keeps its old
  // contents under its own name.
  bool Commit(const char* backupPath = nullptr);

  // The system's error number (errno) of the creation or commit that
  // failed; 0 while none did.
  int Error() const { return error_; }

 private:
  std::string targetHostPath_;
  std::string tempHostPath_;
  std::string tempPath_;
  int error_ = 0;
};

}  // namespace platform
