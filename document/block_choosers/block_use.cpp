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

bool IsDeleted(const DObject& object) { return (object.flags & DObject::NotSaved) != 0; }

// Whether the object (a symbol, a hatch's template symbol) or a member of
// it at any depth places the block, whatever their flags.
bool PlacesBlock(ObjectSupervisor& supervisor, DObject& object, XBlock* block) {
  if (supervisor.CallMethod(method::UsesBlock, &object, block) == 1) return true;
  if (DBlock* nested = PlainBlock(object))
    for (DObject* member = nested->First(); member; member = member->Next())
      if (PlacesBlock(supervisor, *member, block)) return true;
  return false;
}

// Destroys the deleted objects that the undo could bring back with the
// block: each leaves its block, and the drawing's undo list and listeners
// forget it and its members as they go.
void DestroyDeletedUsers(Drawing& drawing, ObjectSupervisor& supervisor, XBlock* block) {
  std::vector<DObject*> users;
  VisitAllObjects(drawing, [&](DObject& object) {
    if (!IsDeleted(object)) return Walk::Deeper;
    if (PlacesBlock(supervisor, object, block)) users.push_back(&object);
    return Walk::Past;
  });
  if (auto* document = dynamic_cast<ConstrDoc*>(&drawing)) document->ForgetDeleted(users);
  for (DObject* user : users) user->Owner()->Remove(user);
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
    if (object.IsLive() && supervisor->CallMethod(method::UsesBlock, &object, wanted) == 1) return Walk::Stop;
    return Walk::Deeper;
  });
}

BlockRemoval RemoveBlock(Drawing& drawing, XBlock* block, const Info::SrafInfo* hatchDefaults, bool shownElsewhere) {
  if (shownElsewhere || IsOwnSheet(*block)) return BlockRemoval::Busy;
  if (hatchDefaults && hatchDefaults->symbol.Block() == block) return BlockRemoval::Busy;
  if (BlockInUse(drawing, block)) return BlockRemoval::Busy;
  if (ObjectSupervisor* supervisor = CurrentSupervisor()) {
    // The undo must not bring back a symbol whose block is gone.
    DestroyDeletedUsers(drawing, *supervisor, block);
    ReplaceBlockParam release{block, nullptr};
    VisitAllObjects(drawing, [&](DObject& object) {
      supervisor->CallMethod(method::ReplaceBlock, &object, &release);
      return Walk::Deeper;
    });
  }
  XBlockList* list = block->OwnerList();
  if (!list) return BlockRemoval::Removed;
  list->Remove(block);
  if (list->Count() == 0 && !list->IsInternal()) drawing.masterList.Remove(list);
  return BlockRemoval::Removed;
}
