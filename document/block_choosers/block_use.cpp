#include "document/block_choosers/block_use.h"

#include <vector>

#include "document/constr_doc.h"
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

// What a walk does after visiting an object.
enum class Walk {
  Deeper,  // on, into the members of a plain block
  Past,    // on, leaving the object's members out
  Stop,
};

DBlock* PlainBlock(DObject& object) {
  DBlock* block = object.AsBlock();
  return block && !dynamic_cast<XBlock*>(block) ? block : nullptr;
}

template <class Visit>
bool VisitObjects(const DBlock& block, Visit& visit) {
  for (DObject* object = block.First(); object; object = object->Next()) {
    const Walk next = visit(*object);
    if (next == Walk::Stop) return true;
    if (DBlock* nested = PlainBlock(*object); nested && next == Walk::Deeper)
      if (VisitObjects(*nested, visit)) return true;
  }
  return false;
}

// Every object of every block of every library; true when the walk stopped.
template <class Visit>
bool VisitAllObjects(Drawing& drawing, Visit visit) {
  for (XBlockList* list = drawing.masterList.Lists().Head(); list; list = list->Next())
    for (const auto& block : list->GetBlocks())
      if (VisitObjects(*block, visit)) return true;
  return false;
}

BlockHolders blockHolders = nullptr;

bool IsDeleted(const DObject& object) { return (object.flags & DObject::NotSaved) != 0; }

bool Places(ObjectSupervisor& supervisor, DObject& object, const XBlock* block) {
  auto* wanted = const_cast<XBlock*>(block);
  if (supervisor.CallMethod(method::UsesBlock, &object, wanted) == 1) return true;
  if (DBlock* nested = PlainBlock(object))
    for (DObject* member = nested->First(); member; member = member->Next())
      if (Places(supervisor, *member, block)) return true;
  return false;
}

// Collects, members before their block, what the undo could bring back
// that places the block: among the members of holder (inside a deleted
// object when insideDeleted), the deleted objects that place it themselves
// (symbols, hatches of its symbols) and everything that does inside a
// deleted block, and a deleted block all of whose members go. Returns how
// many members of holder stay.
int CollectDeletedUsers(ObjectSupervisor& supervisor, const DBlock& holder, bool insideDeleted, XBlock* block,
                        std::vector<DObject*>& going) {
  int staying = 0;
  for (DObject* object = holder.First(); object; object = object->Next()) {
    const bool deleted = insideDeleted || IsDeleted(*object);
    if (deleted && supervisor.CallMethod(method::UsesBlock, object, block) == 1) {
      going.push_back(object);
      continue;
    }
    if (DBlock* nested = PlainBlock(*object)) {
      const int members = nested->Count();
      if (CollectDeletedUsers(supervisor, *nested, deleted, block, going) == 0 && members > 0 && deleted) {
        going.push_back(object);
        continue;
      }
    }
    ++staying;
  }
  return staying;
}

// Takes out what CollectDeletedUsers finds: the drawing's undo list and
// listeners forget each object as it goes; the rest of each delete run
// stays for the undo.
void TakeOutDeletedUsers(Drawing& drawing, ObjectSupervisor& supervisor, XBlock* block) {
  std::vector<DObject*> going;
  for (XBlockList* list = drawing.masterList.Lists().Head(); list; list = list->Next())
    for (const auto& held : list->GetBlocks()) CollectDeletedUsers(supervisor, *held, false, block, going);
  if (auto* document = dynamic_cast<ConstrDoc*>(&drawing)) document->ForgetDeleted(going);
  for (DObject* object : going) object->Owner()->Remove(object);
}

// The undo list forgets what was deleted inside the block (at any depth):
// it leaves the drawing with the block.
void ForgetDeletedMembers(Drawing& drawing, const XBlock& block) {
  auto* document = dynamic_cast<ConstrDoc*>(&drawing);
  if (!document || document->undoList.IsEmpty()) return;
  std::vector<DObject*> deleted;
  auto collect = [&](DObject& object) {
    if (IsDeleted(object)) deleted.push_back(&object);
    return Walk::Deeper;
  };
  VisitObjects(block, collect);
  document->ForgetDeleted(deleted);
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
  return VisitAllObjects(drawing, [&](DObject& object) {
    // The members of a deleted block are gone with it.
    if (IsDeleted(object)) return Walk::Past;
    if (supervisor->CallMethod(method::UsesBlock, &object, wanted) == 1) return Walk::Stop;
    return Walk::Deeper;
  });
}

void SetBlockHolders(BlockHolders holders) { blockHolders = holders; }

bool PlacesBlock(DObject& object, const XBlock* block) {
  ObjectSupervisor* supervisor = CurrentSupervisor();
  return supervisor && Places(*supervisor, object, block);
}

BlockRemoval RemoveBlock(Drawing& drawing, XBlock* block, const Info::SrafInfo* hatchDefaults, bool heldElsewhere) {
  if (heldElsewhere || IsOwnSheet(*block)) return BlockRemoval::Busy;
  const Info::SrafInfo* drawingHatch = drawing.Defaults().hatch;
  for (const Info::SrafInfo* hatch : {hatchDefaults, drawingHatch})
    if (hatch && hatch->symbol.Block() == block) return BlockRemoval::Busy;
  if (BlockInUse(drawing, block) || (blockHolders && blockHolders(drawing, block))) return BlockRemoval::Busy;
  if (ObjectSupervisor* supervisor = CurrentSupervisor()) {
    // The undo must not bring back a symbol whose block is gone.
    TakeOutDeletedUsers(drawing, *supervisor, block);
    ReplaceBlockParam release{block, nullptr};
    VisitAllObjects(drawing, [&](DObject& object) {
      supervisor->CallMethod(method::ReplaceBlock, &object, &release);
      return Walk::Deeper;
    });
  }
  ForgetDeletedMembers(drawing, *block);
  XBlockList* list = block->OwnerList();
  if (!list) return BlockRemoval::Removed;
  list->Remove(block);
  if (list->Count() == 0 && !list->IsInternal()) drawing.masterList.Remove(list);
  return BlockRemoval::Removed;
}
