/*
 * Keeps one library's blocks in order as owned pointers and writes and reads the file form both
 * kinds share. Append stamps each block with this list as its owner and, under a master list, with
 * the moment it was added. Release and Remove take blocks back out, and Remove hands them to the
 * master list to retire. WriteBodies writes a zeroed offset table, then the bodies, then seeks
 * back to fill the table and returns to the end.
 */
#include "model/blocks/x_block_list.h"

#include <algorithm>
#include <climits>

#include "model/blocks/master_list.h"
#include "model/blocks/x_block.h"
#include "model/file_exceptions.h"
#include "model/obj_file.h"

XBlockList::~XBlockList() = default;

XBlock* XBlockList::Append(std::unique_ptr<XBlock> block) {
  block->SetOwnerList(this);
  // Without a master list the moment stays 0, the mark of a block added outside a drawing.
  block->addedAt = owner_ ? owner_->NoteAddition() : 0;
  blocks_.push_back(std::move(block));
  return blocks_.back().get();
}

XBlock* XBlockList::NewBlock(const char* name) { return Append(std::make_unique<XBlock>(GetDrawing(), name)); }

std::unique_ptr<XBlock> XBlockList::Release(XBlock* block) {
  const auto held = std::find_if(blocks_.begin(), blocks_.end(), [&](const auto& b) { return b.get() == block; });
  if (held == blocks_.end()) return nullptr;
  std::unique_ptr<XBlock> released = std::move(*held);
  blocks_.erase(held);
  released->SetOwnerList(nullptr);
  return released;
}

void XBlockList::Remove(XBlock* block) {
  std::unique_ptr<XBlock> removed = Release(block);
  // Without an owner the released pointer ends here and deletes the block; a block not held gives
  // null and nothing happens.
  if (owner_ && removed) owner_->Retire(*this, std::move(removed));
}

XBlock* XBlockList::FindHeldBlock(const char* name) const {
  for (const auto& block : blocks_)
    if (block->name.Equals(name)) return block.get();
  return nullptr;
}

XBlock* XBlockList::FindBlock(const char* name) { return FindHeldBlock(name); }

void XBlockList::WriteHeaders(Vexa::UFile& file) const {
  // The count is stored in 16 bits, so a library of more than 65535 blocks fails to write rather
  // than wrapping.
  if (blocks_.size() > UINT16_MAX) throw Vexa::WriteException();
  file.WriteValue(static_cast<uint16_t>(blocks_.size()));
  for (const auto& block : blocks_) block->WriteHeader(file);
}

void XBlockList::ReadHeaders(Vexa::UFile& file) {
  const uint16_t count = file.ReadValue<uint16_t>();
  for (uint16_t i = 0; i < count; ++i) NewBlock(nullptr)->ReadHeader(file);
}

Drawing* XBlockList::GetDrawing() const { return owner_ ? owner_->GetDrawing() : nullptr; }

void XBlockList::WriteBodies(DwgFile& file) const {
  const long table = file.Tell();
  for (size_t i = 0; i < blocks_.size(); ++i) file.WriteValue(int32_t{0});
  std::vector<int32_t> offsets;
  offsets.reserve(blocks_.size());
  for (const auto& block : blocks_) {
    offsets.push_back(file.WriteOffset());
    block->Write(file);
  }
  const long end = file.Tell();
  file.SeekForWriting(table);
  // Offsets go back in body order, which is header order, so the table lines up with the headers.
  for (int32_t offset : offsets) file.WriteValue(offset);
  file.SeekForWriting(end);
}

std::vector<int32_t> XBlockList::ReadBodyOffsets(Vexa::UFile& file, int count) {
  std::vector<int32_t> offsets(count);
  for (int32_t& offset : offsets) offset = file.ReadValue<int32_t>();
  return offsets;
}
