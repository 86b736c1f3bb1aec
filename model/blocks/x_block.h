#pragma once
// A named block of a block library: the drawing's top block, its other
// named blocks, and the blocks taken from library files. Symbols place
// copies of these blocks. The body is written and read as a DBlock body;
// the header (name and extent) is written by the library that lists the
// block.
//
// DBlock is the only base: a view's shown block (an XBlock) and the block
// that draws are compared by address.

#include <atomic>
#include <cstdint>

#include "model/bounding_box.h"
#include "model/objects/d_block.h"
#include "model/vexa_string.h"

class XBlockList;
namespace Vexa {
class UFile;
}

class XBlock : public DBlock {
 public:
  explicit XBlock(Drawing* drawing = nullptr, const Vexa::String& blockName = Vexa::String());
  XBlock(const XBlock&) = delete;
  XBlock& operator=(const XBlock&) = delete;
  ~XBlock() override;

  // The header: the name, then the extent as minimum x, minimum y, maximum
  // x, maximum y (doubles). Reading a header clears the loaded flag.
  void WriteHeader(Vexa::UFile& file) const;
  void ReadHeader(Vexa::UFile& file);

  // The library the block belongs to; set when a library appends it.
  XBlockList* OwnerList() const { return ownerList_; }
  void SetOwnerList(XBlockList* list) { ownerList_ = list; }

  Vexa::String name;        // empty for a drawing's top block
  unsigned char loaded = 0;  // the body was read from the library file by its handler
  BoundingBox extent;        // for a top block the paper: (0, 0)-(width, height)
  // When a library of a drawing appended it (MasterList::Now); 0 for one
  // appended outside a drawing.
  uint64_t addedAt = 0;
  // Set when the block first left its drawing: a holder missed then may
  // still follow it, so it is not freed before the drawing (master_list.h).
  bool leftBefore = false;

  // Empties the block and forgets what was read into it, as a new block of
  // its name is: a kept block taken again, to be read anew.
  void Reset();

 private:
  friend class BlockWalk;  // marks the blocks a walk is in

  XBlockList* ownerList_ = nullptr;
  // The threads whose walks through symbols are in the block, a bit per
  // thread of the worker pool (worker_pool.h): the bands of a drawing
  // pass walk the same blocks at once.
  mutable std::atomic<uint32_t> walked_ = 0;
};
