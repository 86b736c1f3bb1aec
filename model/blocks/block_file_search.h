#pragma once
// Where the file of a block library is looked for. A library names its file
// as the user entered it or as a symbol named it; the file is tried, in
// this order:
// 0. while a file that names library files is being read (a drawing whose
//    symbols lie beside it), the bare file name in that file's folder;
// 1. that name made absolute against the blocks folder ([Defaults]
//    BlocksDir): an absolute name stays as it is;
// 2. for a name with a folder, its bare file name in the blocks folder;
// 3. the bare file name in the folder of the document template chosen last
//    in the file dialog, or, when none was chosen, in the drawing folder
//    ([Defaults] DrawingDir).
// The first that can be opened for reading is the library's file. Names
// come from drawing files: they are only ever opened for reading.

#include "model/vexa_string.h"

// The folder of the template chosen last in the file dialog; the shell sets
// it after every choice. Null or empty: none chosen.
void SetBlockFileTemplateFolder(const char* folder);

// The folder searched third.
Vexa::String BlockFileTemplateFolder();

// Makes the folder of filePath the one tried first for its lifetime; the
// folder before comes back at its end, so nested reads each look beside
// their own file.
class BlockFileFolderScope {
 public:
  explicit BlockFileFolderScope(const char* filePath);
  ~BlockFileFolderScope();
  BlockFileFolderScope(const BlockFileFolderScope&) = delete;
  BlockFileFolderScope& operator=(const BlockFileFolderScope&) = delete;

 private:
  Vexa::String saved_;
};

// True with the path of the library file in found; false (found empty)
// when the file is in none of the three places.
bool LocateBlockFile(const char* nameAsEntered, Vexa::String& found);
