#pragma once
// TFileDocument: a document stored in one file at its path. Open checks
// that the file can be used in the asked mode; a derived document reads and
// writes its data, using the helpers below to reach the file system.

#include <functional>
#include <string>

#include "platform/owl/document.h"

namespace owl {

class TFileDocument : public TDocument {
 public:
  explicit TFileDocument(TDocument* parent = nullptr) : TDocument(parent) {}

  // Succeeds when the file at the path exists and allows the mode's access
  // (for ofWrite without ofNoCreate, a missing file whose folder exists
  // will do); the document is then open until Close.
  bool Open(int mode, const char* path = nullptr) override;
  bool Close() override;
  bool IsOpen() override { return open_; }

  // The document path in the host file system's form (empty without one).
  std::string GetHostPath() const;
  // True when a file exists at the document path.
  bool FileExists() const;

  // Writes the document file by way of a temporary file in its folder: write
  // is called with that file's path and returns whether it wrote everything.
  // Only then does the file replace the one at the document path, whose old
  // contents become backupPath first when one is given. False (the old file
  // untouched) when there is no path, the temporary file cannot be made,
  // write answers false or the replacement fails. An exception from write
  // passes through, the old file untouched.
  bool WriteFile(const std::function<bool(const char* path)>& write, const char* backupPath = nullptr);

 private:
  bool open_ = false;
};

}  // namespace owl
