/*
 * Keeps a drawing's libraries in one owning list with the own library cached in own_, and parks
 * libraries and blocks that leave in two retired vectors instead of freeing them. Lookups go by
 * name as entered; FindOrLoadBlock widens them by locating the file, reclaiming a retired library
 * or creating one, and letting that library read the block. Every append is numbered through
 * additions_, which lets FreeAddedSince undo what a refused paste added.
 */
#include "model/blocks/master_list.h"

#include <climits>
#include <iterator>
#include <vector>

#include "model/blocks/block_file_reader.h"
#include "model/blocks/block_file_search.h"
#include "model/blocks/ext_x_block_list.h"
#include "model/blocks/int_x_block_list.h"
#include "model/blocks/x_block.h"
#include "model/file_exceptions.h"
#include "model/library_path.h"
#include "model/obj_file.h"
#include "model/setup.h"

MasterList::MasterList(Drawing* drawing) : drawing_(drawing) {}

MasterList::~MasterList() = default;

XBlockList* MasterList::Append(std::unique_ptr<XBlockList> list) {
  XBlockList* appended = list.release();
  appended->SetOwner(this);
  appended->SetAddedAt(NoteAddition());
  lists_.Append(appended);
  // Only the first internal list appended becomes own_; later ones are held but not cached.
  if (!own_ && appended->IsInternal()) own_ = static_cast<IntXBlockList*>(appended);
  return appended;
}

void MasterList::Remove(XBlockList* list) {
  if (list == own_) own_ = nullptr;
  lists_.Remove(list, Vexa::RemoveKeep);
  // The mark makes FreeAddedSince retire the list again, rather than free it, when it is taken
  // back and then refused.
  list->SetLeftBefore();
  retiredLists_.emplace_back(list);
}

void MasterList::Retire(const XBlockList& from, std::unique_ptr<XBlock> block) {
  if (!block) return;
  block->leftBefore = true;
  const auto* external = dynamic_cast<const ExtXBlockList*>(&from);
  retiredBlocks_.push_back({external ? external->NameAsEntered() : Vexa::String(), std::move(block)});
}

std::unique_ptr<XBlock> MasterList::ReclaimBlock(const char* file, const char* name) {
  if (!file || !*file) return nullptr;
  // Searching from the back hands out the most recently retired match; std::next(kept).base() is
  // the forward iterator to that same element, as erase needs.
  for (auto kept = retiredBlocks_.rbegin(); kept != retiredBlocks_.rend(); ++kept) {
    if (!kept->library.Equals(file) || !kept->block->name.Equals(name)) continue;
    std::unique_ptr<XBlock> block = std::move(kept->block);
    retiredBlocks_.erase(std::next(kept).base());
    return block;
  }
  return nullptr;
}

std::unique_ptr<ExtXBlockList> MasterList::ReclaimList(const char* file) {
  for (auto kept = retiredLists_.rbegin(); kept != retiredLists_.rend(); ++kept) {
    auto* external = dynamic_cast<ExtXBlockList*>(kept->get());
    // Only emptied libraries leave the drawing; one that still held blocks
    // would bring them back unread.
    if (!external || external->Count() != 0 || !external->NameAsEntered().Equals(file)) continue;
    // Ownership moves out before erase, so erasing the slot does not free the list.
    kept->release();
    retiredLists_.erase(std::next(kept).base());
    return std::unique_ptr<ExtXBlockList>(external);
  }
  return nullptr;
}

void MasterList::FreeAddedSince(uint64_t moment) {
  if (additions_ == moment) return;
  std::vector<XBlockList*> lists;
  // The lists are copied first because lists are taken out of lists_ inside the loop.
  for (Vexa::ListIterator<XBlockList> it(lists_); XBlockList* list = it.Next();) lists.push_back(list);
  for (XBlockList* list : lists) {
    // A list added after the moment loses all of its blocks, not only the newer ones.
    const bool listAdded = list->AddedAt() > moment;
    std::vector<XBlock*> added;
    for (const auto& block : list->GetBlocks())
      if (listAdded || block->addedAt > moment) added.push_back(block.get());
    for (XBlock* block : added) TakeOutAdded(*list, block);
    if (!listAdded) continue;
    // A reclaimed list goes back to the retired ones; a new one is freed by lists_, which owns its
    // nodes.
    if (list->LeftBefore()) {
      Remove(list);
      continue;
    }
    if (list == own_) own_ = nullptr;
    lists_.Remove(list, Vexa::RemoveByOwnership);
  }
}

void MasterList::TakeOutAdded(XBlockList& list, XBlock* block) {
  if (!block->leftBefore) {
    // A block that was never retired is released from the list and freed at once, since nothing
    // else can hold it yet.
    list.Release(block);
    return;
  }
  // What was read into it may name groups that go too.
  block->Reset();
  list.Remove(block);
}

IntXBlockList& MasterList::EnsureOwnLibrary() {
  // Append caches the new list as own_ because it is internal and own_ is still null.
  if (!own_) Append(std::make_unique<IntXBlockList>());
  return *own_;
}

ExtXBlockList* MasterList::FindExtList(const char* file) const {
  for (Vexa::ListIterator<XBlockList> it(lists_); XBlockList* list = it.Next();) {
    auto* external = dynamic_cast<ExtXBlockList*>(list);
    if (external && external->NameAsEntered().Equals(file)) return external;
  }
  return nullptr;
}

XBlockList* MasterList::FindList(const char* file) const {
  if (!file || !*file) return own_;
  return FindExtList(file);
}

XBlock* MasterList::FindBlock(const char* file, const char* name) {
  const XBlockList* list = FindList(file);
  return list ? list->FindHeldBlock(name) : nullptr;
}

XBlock* MasterList::FindOrLoadBlock(const char* file, const char* name, int16_t streamId) {
  if (XBlock* held = FindBlock(file, name)) return held;
  XBlockList* list = FindList(file);
  // A held library reads a missing block itself; the stream id only applies to a library created
  // below.
  if (list) return list->FindBlock(name);

  Vexa::String path;
  if (!LocateBlockFile(file, path)) return nullptr;
  std::unique_ptr<ExtXBlockList> kept = ReclaimList(file);
  const bool reclaimed = kept != nullptr;
  // Relocate also clears the protection the kept list had, so that protection comes again from the
  // file.
  if (reclaimed) kept->Relocate(path.CStr(), streamId);
  list = Append(reclaimed ? std::move(kept) : std::make_unique<ExtXBlockList>(file, path.CStr(), streamId));
  XBlock* block = list->FindBlock(name);
  if (block) return block;
  // A library whose file gave nothing is not kept; nothing can hold a new
  // one yet, so it is freed at once. A kept one is kept again.
  if (reclaimed)
    Remove(list);
  else
    lists_.Remove(list, Vexa::RemoveByOwnership);
  return nullptr;
}

XBlock* MasterList::FindOrLoadBlock(const char* file, const char* name) {
  if (XBlockList* list = FindList(file)) return list->FindBlock(name);
  if (!file || !*file) return nullptr;
  Vexa::String path;
  MakeAbsolutePath(file, Vexa::BlocksDir.CStr(), path);
  // A stream id of zero means no handler serves the file, and nothing is loaded.
  const int16_t streamId = FindBlockStream(path.CStr());
  return streamId ? FindOrLoadBlock(file, name, streamId) : nullptr;
}

const char* MasterList::LibraryFileName(const XBlock& block) const {
  const auto* library = dynamic_cast<const ExtXBlockList*>(block.OwnerList());
  // A library owned by another master list yields null, as does a block of the own library.
  return library && library->Owner() == this ? library->NameAsEntered().CStr() : nullptr;
}

XBlock* MasterList::AddOwnBlock(const char* name) {
  IntXBlockList& own = EnsureOwnLibrary();
  // An own block of that name that left the drawing comes back, emptied,
  // so that removing a block and pasting its symbol again and again keeps
  // one copy.
  for (auto kept = retiredBlocks_.rbegin(); kept != retiredBlocks_.rend(); ++kept) {
    if (!kept->library.IsEmpty() || !kept->block->name.Equals(name)) continue;
    std::unique_ptr<XBlock> block = std::move(kept->block);
    retiredBlocks_.erase(std::next(kept).base());
    block->Reset();
    return own.Append(std::move(block));
  }
  return own.NewBlock(name);
}

void MasterList::WriteExtLists(DwgFile& file) const {
  uint16_t count = 0;
  for (Vexa::ListIterator<XBlockList> it(lists_); const XBlockList* list = it.Next();)
    if (!list->IsInternal()) ++count;
  file.WriteValue(count);
  for (Vexa::ListIterator<XBlockList> it(lists_); const XBlockList* list = it.Next();) {
    if (list->IsInternal()) continue;
    // OpenEnd and CloseEnd bracket each record with the end offset that ReadExtLists reads before
    // it.
    const long end = file.OpenEnd();
    list->Write(file);
    file.CloseEnd(end);
  }
}

void MasterList::ReadExtLists(DwgFile& file, long sectionEnd) {
  const uint16_t count = file.ReadValue<uint16_t>();
  for (uint16_t i = 0; i < count; ++i) {
    const int32_t end = file.ReadValue<int32_t>();
    // An end at or before the current position, or past the section, cannot bound a record.
    if (end <= file.Tell() || end > sectionEnd) throw Vexa::EOFException();
    auto list = std::make_unique<ExtXBlockList>();
    list->SetOwner(this);
    try {
      list->Read(file, end);
    } catch (const Vexa::EOFException&) {
      // What was read of the record stays with the drawing.
      AddReadList(std::move(list));
      throw;
    }
    AddReadList(std::move(list));
    // Seeking to the end skips whatever of the record Read left unread.
    if (!file.Seek(end)) throw Vexa::EOFException();
  }
}

void MasterList::AddReadList(std::unique_ptr<ExtXBlockList> list) {
  // Blocks the held library already has stay in the read list and are freed with it on return.
  if (ExtXBlockList* held = FindExtList(list->NameAsEntered().CStr())) {
    held->MergeFrom(*list);
    return;
  }
  Append(std::move(list));
}

void MasterList::WriteOwnList(DwgFile& file) const {
  if (own_) {
    own_->Write(file);
    return;
  }
  IntXBlockList().Write(file);
}

void MasterList::ReadOwnList(DwgFile& file, long sectionEnd) { EnsureOwnLibrary().Read(file, sectionEnd); }
