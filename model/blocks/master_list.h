#pragma once
// All block libraries of a drawing, in order: its own library and the
// libraries taken from other files, in the order they were added or read.
// A drawing that is saved holds exactly one own library.
//
// File sections: the external libraries (a 16-bit count, then per library
// a 32-bit absolute end offset and its record) and the own library.
//
// A library or a block that leaves the drawing (MasterList::Remove,
// XBlockList::Remove) is not freed before the master list: symbols,
// windows, commands and pop-ups point at blocks, and a holder that was
// missed when the block went still reads a block that is there, only no
// longer the drawing's. They are kept detached and freed with the master
// list, before the drawing's groups, as the other blocks are. Taken again
// (the same library file, the same block of it, or an own block of the
// same name a paste rebuilds), the kept one comes back and is read anew,
// so that removing a block and taking it again and again keeps one copy.

#include <cstdint>
#include <memory>
#include <vector>

#include "model/blocks/block_libraries.h"
#include "model/blocks/x_block_list.h"
#include "model/list.h"
#include "model/vexa_string.h"

class Drawing;
class DwgFile;
class ExtXBlockList;
class IntXBlockList;
class XBlock;

class MasterList : public BlockLibraries {
 public:
  explicit MasterList(Drawing* drawing);
  MasterList(const MasterList&) = delete;
  MasterList& operator=(const MasterList&) = delete;
  ~MasterList() override;

  Drawing* GetDrawing() const { return drawing_; }

  // The libraries in order, for walking with Vexa::ListIterator.
  const Vexa::List<XBlockList>& Lists() const { return lists_; }

  // Appends a library and becomes its owner; the first own library
  // appended becomes the drawing's own blocks.
  XBlockList* Append(std::unique_ptr<XBlockList> list);
  // Takes a library out; it is kept, detached, until the master list goes.
  void Remove(XBlockList* list);
  // Keeps a block taken out of the library from until the master list goes
  // (XBlockList::Remove).
  void Retire(const XBlockList& from, std::unique_ptr<XBlock> block);
  // The kept block named name of the external library of file (its name as
  // entered), handed back to be appended to that library again; null when
  // none is kept.
  std::unique_ptr<XBlock> ReclaimBlock(const char* file, const char* name);

  // Every library and block appended is numbered in turn, so that what was
  // added after a moment is known: the moment is the count so far.
  uint64_t Now() const { return additions_; }
  // The number of the next addition (Append, XBlockList::Append).
  uint64_t NoteAddition() { return ++additions_; }
  // Frees every block and library added after the moment: what reading a
  // record from outside (a paste) added before the record was refused.
  // Nothing but the refused record can hold them yet, unless they were kept
  // ones taken again: those are kept again, emptied.
  void FreeAddedSince(uint64_t moment);

  // The drawing's own blocks; null until a drawing is initialised or read.
  IntXBlockList* OwnList() const { return own_; }
  // The own library, created empty when there is none, so that a drawing
  // read without one can be saved.
  IntXBlockList& EnsureOwnLibrary();

  // With no file (null or empty) the own library, otherwise the first
  // external library whose name as entered is exactly file; null when none.
  XBlockList* FindList(const char* file) const;
  // The block name of the library of file, loading nothing; null when absent.
  XBlock* FindBlock(const char* file, const char* name) override;
  // As FindBlock; a library not held yet is located on disk (null when not
  // found) and added, and a block it does not hold yet is read from its
  // file with the handler of streamId. Null when the file cannot be read.
  XBlock* FindOrLoadBlock(const char* file, const char* name, int16_t streamId);
  // The same for a library not held yet whose format is chosen by its file
  // name made absolute against the blocks folder (null when no format
  // serves it), as symbols taken from a copy need.
  XBlock* FindOrLoadBlock(const char* file, const char* name) override;

  // The name as entered of the external library holding block; null for
  // the own blocks and for a block in no library of this drawing.
  const char* LibraryFileName(const XBlock& block) const override;
  // A new empty block of that name, appended to the own library (created
  // when there is none); an own block of that name kept since it left the
  // drawing comes back, emptied, instead.
  XBlock* AddOwnBlock(const char* name) override;

  // The external libraries. The count is that of the external libraries
  // held, whatever the own library.
  void WriteExtLists(DwgFile& file) const;
  // A library whose name as entered is held already (one added before the
  // file was read) takes over the blocks it lacks from the read record, so
  // a library is never held twice. An end offset that is not after its
  // record's start or lies beyond the section throws Vexa::EOFException.
  void ReadExtLists(DwgFile& file, long sectionEnd);
  // The own library; an empty one when the drawing has none.
  void WriteOwnList(DwgFile& file) const;
  // Reads the own library, creating it when there is none.
  void ReadOwnList(DwgFile& file, long sectionEnd);

 private:
  ExtXBlockList* FindExtList(const char* file) const;
  // The kept external library of file, handed back to be appended again;
  // null when none is kept.
  std::unique_ptr<ExtXBlockList> ReclaimList(const char* file);
  // Takes out a block added after a moment (FreeAddedSince).
  static void TakeOutAdded(XBlockList& list, XBlock* block);
  // Appends the library read, or merges it into the one of that name.
  void AddReadList(std::unique_ptr<ExtXBlockList> list);

  Drawing* drawing_;
  Vexa::List<XBlockList> lists_{Vexa::OwnsNodes};
  IntXBlockList* own_ = nullptr;
  uint64_t additions_ = 0;
  // What left the drawing, freed before the libraries; a block with the
  // name as entered of the external library it left (empty: the own one).
  struct RetiredBlock {
    Vexa::String library;
    std::unique_ptr<XBlock> block;
  };
  std::vector<std::unique_ptr<XBlockList>> retiredLists_;
  std::vector<RetiredBlock> retiredBlocks_;
};
