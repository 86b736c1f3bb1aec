#pragma once
// What drawing objects ask of a drawing's block libraries. A symbol names
// its block by library file and block name; the drawing's own blocks have
// no file. The drawing's list of libraries answers through this interface;
// a drawing without one finds no blocks.

class XBlock;

class BlockLibraries {
 public:
  BlockLibraries() = default;
  BlockLibraries(const BlockLibraries&) = delete;
  BlockLibraries& operator=(const BlockLibraries&) = delete;
  virtual ~BlockLibraries() = default;

  // The file name (as entered) of the library file that holds the block;
  // null for the drawing's own blocks and for a block in no library.
  virtual const char* LibraryFileName(const XBlock& block) const = 0;

  // The block of that name in the library of that file (null or empty:
  // the drawing's own blocks); nothing is loaded. Null when absent.
  virtual XBlock* FindBlock(const char* file, const char* name) = 0;

  // As FindBlock; a library file that is not loaded yet is located through
  // the blocks folder and its block loaded. Null when it cannot be found.
  virtual XBlock* FindOrLoadBlock(const char* file, const char* name) = 0;

  // A new empty block of that name, appended to the drawing's own blocks.
  virtual XBlock* AddOwnBlock(const char* name) = 0;
};
