#pragma once
// The handler of zorbo drawings (".PIC", stream id 257) and symbols (".SYB",
// 258): record files of another CAD system. A drawing is read into a new
// document, a symbol file into one block of a block library; layers become
// groups named and coloured by the companion files. Writing exports the
// drawing with one symbol file per block its symbols use.

#include "document/dwg_stream.h"

class XBlock;
namespace Vexa {
class PlainFile;
}
namespace zorbo {
struct ReadState;
}

class ZorboDwgStream : public TplDwgStream {
 public:
  using TplDwgStream::TplDwgStream;

  // False when the file cannot be opened or there is no document. A file
  // that ends before its 'E' record throws EOFException, the document
  // keeping what was read.
  bool Read(const char* path, VexaDoc* doc) override;
  // Reads the file into the first block (the others are left alone). A
  // file that ends early keeps what was read and answers true, since
  // symbols read meanwhile may place the block; false only when the file
  // cannot be opened or the first block is null.
  bool ReadBlocks(const char* path, int count, XBlock** blocks) override;
  // Exports the document; false when a file cannot be created or written
  // completely, or a protected drawing's password is not given.
  bool Write(const char* path, VexaDoc* doc) override;

  // The record loop: objects into target until the 'E' record; then the
  // target is brought within the bounds of placement_bounds.h (top: it is
  // the drawing's top block) and its extent set.
  void ReadRecords(Vexa::PlainFile& file, XBlock& target, bool top) const;

 private:
  static void ReadRecordLoop(Vexa::PlainFile& file, XBlock& target, zorbo::ReadState& state);
  // A symbol file's block spans its objects with a tenth of their size
  // around; a drawing takes its 'Q' record, else its objects' box.
  void SetExtent(XBlock& target, const zorbo::ReadState& state) const;
  void Settle(XBlock& target, const zorbo::ReadState& state, bool top) const;
  bool IsSymbolFile() const { return StreamId() == ZorboSymbolStreamId; }

  // How many symbol files are being read, one inside the other: a symbol
  // file is read while another that places it is. Beyond the nesting a
  // drawing may have, a symbol file is not read.
  static inline int nestedFiles_ = 0;
};
