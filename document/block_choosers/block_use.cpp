#include "document/block_choosers/block_use.h"

#include "model/blocks/master_list.h"
#include "model/blocks/x_block.h"
#include "model/blocks/x_block_list.h"
#include "model/catalog/method_ids.h"
#include "model/catalog/object_supervisor.h"
#include "model/defaults/sraf_info.h"
#include "model/document/drawing.h"
#include "model/objects/d_block.h"
#include "model/objects/d_symbol.h"

namespace {

// Calls the method on every object of the block and of the plain blocks
// inside it; stops when visit returns true.
template <class Visit>
bool VisitObjects(const DBlock& block, Visit& visit) {
  for (DObject* object = block.First(); object; object = object->Next()) {
    if (visit(*object)) return true;
    if (auto* nested = dynamic_cast<DBlock*>(object); nested && !dynamic_cast<XBlock*>(object))
      if (VisitObjects(*nested, visit)) return true;
  }
  return false;
}

template <class Visit>
bool VisitAllObjects(Drawing& drawing, Visit visit) {
  for (XBlockList* list = drawing.masterList.Lists().Head(); list; list = list->Next())
    for (const auto& block : list->GetBlocks())
      if (VisitObjects(*block, visit)) return true;
  return false;
}

bool IsOwnSheet(const XBlock& block) { return block.OwnerList() && block.OwnerList()->IsInternal() && block.name.IsEmpty(); }

}  // namespace

std::vector<XBlock*> ChooserBlocks(Drawing& drawing, const XBlock* edited) {
  std::vector<XBlock*> blocks;
  for (XBlockList* list = drawing.masterList.Lists().Head(); list; list = list->Next())
    for (const auto& block : list->GetBlocks())
      if (block.get() != edited && !IsOwnSheet(*block)) blocks.push_back(block.get());
  return blocks;
}

bool BlockInUse(Drawing& drawing, const XBlock* block) {
  auto* wanted = const_cast<XBlock*>(block);
  ObjectSupervisor* supervisor = CurrentSupervisor();
  if (!supervisor) return false;
  // A deleted object the undo can bring back needs its block then.
  return VisitAllObjects(drawing, [&](DObject& object) {
    const bool kept = object.IsLive() || (object.flags & DObject::NotSaved) != 0;
    return kept && supervisor->CallMethod(method::UsesBlock, &object, wanted) == 1;
  });
}

BlockRemoval RemoveBlock(Drawing& drawing, XBlock* block, const Info::SrafInfo* hatchDefaults, bool shownElsewhere) {
  if (shownElsewhere || IsOwnSheet(*block)) return BlockRemoval::Busy;
  if (hatchDefaults && hatchDefaults->symbol.Block() == block) return BlockRemoval::Busy;
  if (BlockInUse(drawing, block)) return BlockRemoval::Busy;
  ReplaceBlockParam release{block, nullptr};
  if (ObjectSupervisor* supervisor = CurrentSupervisor())
    VisitAllObjects(drawing, [&](DObject& object) {
      supervisor->CallMethod(method::ReplaceBlock, &object, &release);
      return false;
    });
  XBlockList* list = block->OwnerList();
  if (!list) return BlockRemoval::Removed;
  list->Remove(block);
  if (list->Count() == 0 && !list->IsInternal()) drawing.masterList.Remove(list);
  return BlockRemoval::Removed;
}
