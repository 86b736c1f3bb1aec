#include "model/blocks/block_file_search.h"

#include <cstring>

#include "model/library_path.h"
#include "model/setup.h"
#include "platform/win/paths.h"

namespace {

constexpr int ReadAccess = 4;

Vexa::String& TemplateFolder() {
  static Vexa::String folder;
  return folder;
}

// The file being read whose folder is tried first; empty: none.
Vexa::String& ReadingFile() {
  static Vexa::String file;
  return file;
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// The part after the last separator, or the whole name.
const char* BareName(const char* name) {
  const char* bare = name;
  for (const char* c = name; *c; ++c)
    if (IsSeparator(*c)) bare = c + 1;
  return bare;
}

bool Readable(const char* path) { return _access(path, ReadAccess) == 0; }

// name made absolute against the folder of base, when it names a file that
// can be read.
bool TryIn(const char* name, const char* base, Vexa::String& found) {
  MakeAbsolutePath(name, base, found);
  return Readable(found.CStr());
}

}  // namespace

void SetBlockFileTemplateFolder(const char* folder) {
  Vexa::String& stored = TemplateFolder();
  stored.Assign(folder);
  // The folder serves as the base of file names, which needs the separator.
  if (!stored.IsEmpty() && !IsSeparator(stored.CStr()[std::strlen(stored.CStr()) - 1])) stored.Append("\\");
}

Vexa::String BlockFileTemplateFolder() {
  return TemplateFolder().IsEmpty() ? Vexa::DrawingDir : TemplateFolder();
}

BlockFileFolderScope::BlockFileFolderScope(const char* filePath) : saved_(ReadingFile()) {
  ReadingFile().Assign(filePath);
}

BlockFileFolderScope::~BlockFileFolderScope() { ReadingFile() = saved_; }

bool LocateBlockFile(const char* nameAsEntered, Vexa::String& found) {
  const char* name = nameAsEntered ? nameAsEntered : "";
  const char* bare = BareName(name);
  if (*bare) {
    if (!ReadingFile().IsEmpty() && TryIn(bare, ReadingFile().CStr(), found)) return true;
    if (TryIn(name, Vexa::BlocksDir.CStr(), found)) return true;
    if (bare != name && TryIn(bare, Vexa::BlocksDir.CStr(), found)) return true;
    if (TryIn(bare, BlockFileTemplateFolder().CStr(), found)) return true;
  }
  found.Assign(nullptr);
  return false;
}
