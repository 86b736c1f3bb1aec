#pragma once
// A block library taken from another file: a native drawing, a zorbo file
// or any file whose handler can read blocks. The drawing file stores a copy
// of every block body of the library; when the drawing is read the blocks
// are read again from the library file, and the stored copies stand in for
// the blocks that file does not provide.
//
// Record: name as entered (String), file-type id (16-bit), the header
// list, the body offsets, the stored bodies, and from file version
// 0x00010003 on the protection byte and the scrambled password of the
// source drawing.

#include <cstdint>
#include <string>
#include <vector>

#include "model/blocks/x_block_list.h"
#include "model/vexa_string.h"

class ExtXBlockList : public XBlockList {
 public:
  ExtXBlockList() = default;
  ExtXBlockList(const char* nameAsEntered, const char* resolvedPath, int16_t fileType);

  void Write(DwgFile& file) const override;
  void Read(DwgFile& file, long end) override;
  bool IsInternal() const override { return false; }
  // A name the library does not hold yet is read from the library file as
  // a new block, or into the kept one of that name when the block left the
  // drawing before (MasterList::ReclaimBlock). When the file cannot be
  // read, the block is dropped again and the answer is null; a damaged
  // file leaves it empty.
  XBlock* FindBlock(const char* name) override;
  // Where the file is found now and the stream id of its handler, for a
  // kept library taken again; its protection comes again with the file.
  void Relocate(const char* resolvedPath, int16_t fileType);

  // The file as the user chose it or a symbol named it; libraries are
  // looked up by it.
  const Vexa::String& NameAsEntered() const { return nameAsEntered_; }
  // Where the file was found; empty when it was not found.
  const Vexa::String& ResolvedPath() const { return resolvedPath_; }
  // The stream id of the handler that reads the file.
  int16_t FileType() const { return fileType_; }

  // The protection of the source drawing, with its password in scrambled
  // form; the native reader sets them from the source file.
  bool IsProtected() const { return protected_ != 0; }
  unsigned char ProtectedByte() const { return protected_; }
  const Vexa::String& Password() const { return password_; }
  void SetProtected(unsigned char value) { protected_ = value; }
  void SetPassword(const char* scrambled) { password_.Assign(scrambled); }

  // Takes over the blocks of other whose names this library lacks, and
  // other's protection when this library has none.
  void MergeFrom(ExtXBlockList& other);

 private:
  enum class LoadResult { Read, NotRead, Damaged };
  // Hands the blocks to the file's handler. A damaged library file
  // (Vexa::EOFException) counts as a file that provided nothing: the blocks
  // it did not mark loaded are emptied again, but stay, since symbols read
  // before the damage may place them; a block it read keeps what it read,
  // also when objects of it were left out. The user is told either way.
  LoadResult LoadFromFile(std::vector<XBlock*>& blocks);
  // One message naming the file, with what the reader noted (notes, one a
  // line; empty: that the file is damaged).
  void TellDamaged(const std::string& notes) const;
  // The stored copies of the blocks the file did not provide. True when
  // every stored body was read in order, which leaves the file at the
  // protection data.
  bool ReadStoredBodies(DwgFile& file, long end, const std::vector<XBlock*>& blocks);

  Vexa::String resolvedPath_;
  Vexa::String nameAsEntered_;
  int16_t fileType_ = 0;
  unsigned char protected_ = 0;
  Vexa::String password_;
};
