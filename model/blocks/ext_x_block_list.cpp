#include "model/blocks/ext_x_block_list.h"

#include <algorithm>
#include <string>

#include "model/blocks/block_file_reader.h"
#include "model/blocks/block_file_search.h"
#include "model/blocks/master_list.h"
#include "model/blocks/placement_bounds.h"
#include "model/blocks/x_block.h"
#include "model/file_exceptions.h"
#include "model/model_messages.h"
#include "model/obj_file.h"

namespace {

// Files from this version on end the record with the protection data.
constexpr int32_t FirstVersionWithProtection = 0x10003;

// Whether the library file filled the block: marked loaded, or holding
// objects (formats that do not mark their blocks).
bool Provided(const XBlock& block) { return block.loaded || block.Count() > 0; }

void Empty(XBlock& block) {
  while (DObject* member = block.First()) block.Remove(member);
}

}  // namespace

ExtXBlockList::ExtXBlockList(const char* nameAsEntered, const char* resolvedPath, int16_t fileType)
    : resolvedPath_(resolvedPath), nameAsEntered_(nameAsEntered), fileType_(fileType) {}

void ExtXBlockList::Write(DwgFile& file) const {
  file.WriteString(nameAsEntered_.CStr());
  file.WriteValue(fileType_);
  WriteHeaders(file);
  WriteBodies(file);
  if (file.Version() < FirstVersionWithProtection) return;
  file.WriteValue(protected_);
  file.WriteString(password_.CStr());
}

void ExtXBlockList::Read(DwgFile& file, long end) {
  file.ReadString(nameAsEntered_);
  LocateBlockFile(nameAsEntered_.CStr(), resolvedPath_);
  fileType_ = file.ReadValue<int16_t>();
  const int first = Count();
  ReadHeaders(file);
  std::vector<XBlock*> blocks;
  for (int i = first; i < Count(); ++i) blocks.push_back(GetBlocks()[i].get());

  if (!resolvedPath_.IsEmpty()) LoadFromFile(blocks);
  const bool anyLoaded = std::any_of(blocks.begin(), blocks.end(), [](const XBlock* b) { return b->loaded; });
  if (file.Tell() >= end) return;
  const bool atProtection = ReadStoredBodies(file, end, blocks);
  // A library whose file was read took the protection from that file.
  if (atProtection && !anyLoaded && file.Version() >= FirstVersionWithProtection && file.Tell() < end) {
    protected_ = file.ReadValue<unsigned char>();
    file.ReadString(password_);
  }
}

bool ExtXBlockList::ReadStoredBodies(DwgFile& file, long end, const std::vector<XBlock*>& blocks) {
  const std::vector<int32_t> offsets = ReadBodyOffsets(file, static_cast<int>(blocks.size()));
  const long bodies = file.Tell();
  bool inOrder = true;
  for (size_t i = 0; i < blocks.size(); ++i) {
    if (Provided(*blocks[i])) {
      inOrder = false;
      continue;
    }
    if (offsets[i] < bodies || offsets[i] >= end || !file.Seek(offsets[i])) return false;
    blocks[i]->Read(file);
    if (file.Tell() > end) return false;
  }
  return inOrder;
}

ExtXBlockList::LoadResult ExtXBlockList::LoadFromFile(std::vector<XBlock*>& blocks) {
  BlockFileReader* reader = FindBlockReader(fileType_);
  if (!reader) return LoadResult::NotRead;
  LoadResult result = LoadResult::Damaged;
  std::string notes;
  {
    // What the reader tells on the way goes into the one message below.
    const ModelMessageCollector collected;
    try {
      const bool read = reader->ReadBlocks(resolvedPath_.CStr(), static_cast<int>(blocks.size()), blocks.data());
      result = read ? LoadResult::Read : LoadResult::NotRead;
    } catch (const Vexa::EOFException&) {
      for (XBlock* block : blocks)
        if (!block->loaded) Empty(*block);
    }
    notes = collected.Texts();
  }
  if (result == LoadResult::Damaged)
    TellDamaged(notes);
  else if (!notes.empty())
    ShowModelMessage(Vexa::String(151, "Napaka").CStr(), notes.c_str());
  return result;
}

void ExtXBlockList::TellDamaged(const std::string& notes) const {
  // As a damaged drawing file is told: the file, the reason, what was kept.
  std::string text = Vexa::String(860, "Ne znam prebrati datoteke").CStr();
  text += "\n";
  text += resolvedPath_.CStr();
  text += "\n\n";
  text += notes.empty() ? Vexa::String(1258, "Datoteka je poškodovana.").CStr() : notes;
  text += "\n\n";
  text += Vexa::String(1279, "Iz knjižnice je prevzeto, kar je bilo mogoče prebrati.").CStr();
  ShowModelMessage(Vexa::String(151, "Napaka").CStr(), text.c_str());
}

XBlock* ExtXBlockList::FindBlock(const char* name) {
  if (XBlock* held = FindHeldBlock(name)) return held;
  std::unique_ptr<XBlock> kept = Owner() ? Owner()->ReclaimBlock(nameAsEntered_.CStr(), name) : nullptr;
  const bool reclaimed = kept != nullptr;
  if (reclaimed) kept->Reset();
  std::vector<XBlock*> blocks{reclaimed ? Append(std::move(kept)) : NewBlock(name)};
  // Taken within a reading or a paste, the block is judged with the whole
  // drawing when that ends; else now. What the library file's reading and
  // the bounds leave out is told once.
  const bool wholeDrawing = !LeftOutReport::Open();
  const LeftOutReport report;
  const LoadResult result = resolvedPath_.IsEmpty() ? LoadResult::NotRead : LoadFromFile(blocks);
  if (result != LoadResult::NotRead) {
    // Taken into a drawing as every reading is: within the bounds.
    if (const Drawing* drawing = GetDrawing()) {
      PlacementBounds bounds(*drawing);
      bounds.LeaveAsTheyAre(blocks.front());
      bounds.BoundBlock(*blocks.front(), wholeDrawing);
      TellLeftOutPlacements(bounds.LeftOut());
    }
    return blocks.front();
  }
  // Nothing was read, so nothing can place a new block yet: it is freed at
  // once, and looking up missing blocks again and again keeps nothing. A
  // kept one is kept again.
  if (reclaimed)
    Remove(blocks.front());
  else
    Release(blocks.front());
  return nullptr;
}

void ExtXBlockList::Relocate(const char* resolvedPath, int16_t fileType) {
  resolvedPath_.Assign(resolvedPath);
  fileType_ = fileType;
  protected_ = 0;
  password_.Assign(nullptr);
}

void ExtXBlockList::MergeFrom(ExtXBlockList& other) {
  std::vector<XBlock*> theirs;
  for (const auto& block : other.GetBlocks()) theirs.push_back(block.get());
  for (XBlock* block : theirs)
    if (!FindHeldBlock(block->name.CStr())) Append(other.Release(block));
  if (!protected_ && other.protected_) {
    protected_ = other.protected_;
    password_ = other.password_;
  }
}
