#pragma once
// One block library: the drawing's own blocks (IntXBlockList) or the blocks
// taken from another file (ExtXBlockList). The library owns its blocks; the
// drawing's MasterList owns the libraries.
//
// File form shared by both kinds: the header list (16-bit count, then each
// block's header), a table of 32-bit absolute body offsets in header order,
// and the block bodies.

#include <cstdint>
#include <memory>
#include <vector>

#include "model/list.h"

class DwgFile;
class Drawing;
class MasterList;
class XBlock;
namespace Vexa {
class UFile;
}

class XBlockList : public Vexa::ListNode<XBlockList> {
 public:
  using Blocks = std::vector<std::unique_ptr<XBlock>>;

  XBlockList() = default;
  XBlockList(const XBlockList&) = delete;
  XBlockList& operator=(const XBlockList&) = delete;
  ~XBlockList() override;

  // Appends the block and makes this library its owner.
  XBlock* Append(std::unique_ptr<XBlock> block);
  // A new block of the owner's drawing with that name, appended.
  XBlock* NewBlock(const char* name);
  // Takes the block out of the library and hands it over.
  std::unique_ptr<XBlock> Release(XBlock* block);
  // Takes the block out; the owner keeps it until it goes itself
  // (MasterList::Retire), a library without one deletes it.
  void Remove(XBlock* block);

  // The blocks in order; for the own library the first is the drawing's
  // top block.
  const Blocks& GetBlocks() const { return blocks_; }
  XBlock* First() const { return blocks_.empty() ? nullptr : blocks_.front().get(); }
  int Count() const { return static_cast<int>(blocks_.size()); }

  // The block named name among those the library holds, loading nothing;
  // names compare exactly, null and empty being equal.
  XBlock* FindHeldBlock(const char* name) const;
  // The block named name; an external library first loads it from its file.
  virtual XBlock* FindBlock(const char* name);

  virtual void Write(DwgFile& file) const = 0;
  // end: the absolute offset where the library's data ends.
  virtual void Read(DwgFile& file, long end) = 0;
  virtual bool IsInternal() const = 0;

  // The header list.
  void WriteHeaders(Vexa::UFile& file) const;
  // Appends one new block per header read.
  void ReadHeaders(Vexa::UFile& file);

  MasterList* Owner() const { return owner_; }
  void SetOwner(MasterList* owner) { owner_ = owner; }
  // When the master list appended the library (MasterList::Now).
  uint64_t AddedAt() const { return addedAt_; }
  void SetAddedAt(uint64_t moment) { addedAt_ = moment; }
  // Whether the library once left its drawing (see XBlock::leftBefore).
  bool LeftBefore() const { return leftBefore_; }
  void SetLeftBefore() { leftBefore_ = true; }
  // The drawing whose blocks these are: the owner's.
  Drawing* GetDrawing() const;

 protected:
  // The offset table and the bodies of all blocks; the table is written
  // first as a placeholder and filled once the bodies stand.
  void WriteBodies(DwgFile& file) const;
  // The offset table of count blocks; each offset as stored.
  static std::vector<int32_t> ReadBodyOffsets(Vexa::UFile& file, int count);

 private:
  Blocks blocks_;
  MasterList* owner_ = nullptr;
  uint64_t addedAt_ = 0;
  bool leftBefore_ = false;
};
