#include "model/blocks/master_list.h"

#include <climits>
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
  if (!own_ && appended->IsInternal()) own_ = static_cast<IntXBlockList*>(appended);
  return appended;
}

void MasterList::Remove(XBlockList* list) {
  if (list == own_) own_ = nullptr;
  lists_.Remove(list, Vexa::RemoveKeep);
  retiredLists_.emplace_back(list);
}

void MasterList::Retire(std::unique_ptr<XBlock> block) {
  if (block) retiredBlocks_.push_back(std::move(block));
}

void MasterList::FreeAddedSince(uint64_t moment) {
  if (additions_ == moment) return;
  std::vector<XBlockList*> lists;
  for (Vexa::ListIterator<XBlockList> it(lists_); XBlockList* list = it.Next();) lists.push_back(list);
  for (XBlockList* list : lists) {
    if (list->AddedAt() > moment) {
      if (list == own_) own_ = nullptr;
      lists_.Remove(list, Vexa::RemoveByOwnership);
      continue;
    }
    std::vector<XBlock*> added;
    for (const auto& block : list->GetBlocks())
      if (block->addedAt > moment) added.push_back(block.get());
    for (XBlock* block : added) list->Release(block);
  }
}

IntXBlockList& MasterList::EnsureOwnLibrary() {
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
  if (list) return list->FindBlock(name);

  Vexa::String path;
  if (!LocateBlockFile(file, path)) return nullptr;
  list = Append(std::make_unique<ExtXBlockList>(file, path.CStr(), streamId));
  XBlock* block = list->FindBlock(name);
  // A library whose file gave nothing is not kept; nothing can hold it yet,
  // so it is freed at once.
  if (!block) lists_.Remove(list, Vexa::RemoveByOwnership);
  return block;
}

XBlock* MasterList::FindOrLoadBlock(const char* file, const char* name) {
  if (XBlockList* list = FindList(file)) return list->FindBlock(name);
  if (!file || !*file) return nullptr;
  Vexa::String path;
  MakeAbsolutePath(file, Vexa::BlocksDir.CStr(), path);
  const int16_t streamId = FindBlockStream(path.CStr());
  return streamId ? FindOrLoadBlock(file, name, streamId) : nullptr;
}

const char* MasterList::LibraryFileName(const XBlock& block) const {
  const auto* library = dynamic_cast<const ExtXBlockList*>(block.OwnerList());
  return library && library->Owner() == this ? library->NameAsEntered().CStr() : nullptr;
}

XBlock* MasterList::AddOwnBlock(const char* name) { return EnsureOwnLibrary().NewBlock(name); }

void MasterList::WriteExtLists(DwgFile& file) const {
  uint16_t count = 0;
  for (Vexa::ListIterator<XBlockList> it(lists_); const XBlockList* list = it.Next();)
    if (!list->IsInternal()) ++count;
  file.WriteValue(count);
  for (Vexa::ListIterator<XBlockList> it(lists_); const XBlockList* list = it.Next();) {
    if (list->IsInternal()) continue;
    const long end = file.OpenEnd();
    list->Write(file);
    file.CloseEnd(end);
  }
}

void MasterList::ReadExtLists(DwgFile& file, long sectionEnd) {
  const uint16_t count = file.ReadValue<uint16_t>();
  for (uint16_t i = 0; i < count; ++i) {
    const int32_t end = file.ReadValue<int32_t>();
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
    if (!file.Seek(end)) throw Vexa::EOFException();
  }
}

void MasterList::AddReadList(std::unique_ptr<ExtXBlockList> list) {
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
