/*
 * Fills a new page from the objects of the shown block, in one of two ways. Taken picks the
 * objects to use: those that are visible and on the current page, or all visible objects when
 * there is no current page. CopyPageObjects clones each chosen object through the view, moves each
 * clone and all its nested members onto the new page, and appends the clones to the block.
 * SharePageObjects leaves the objects in place and only adds the new page to their groups.
 */
#include "dialogs/page_copies.h"

#include <memory>
#include <typeinfo>

#include "model/catalog/method_ids.h"
#include "model/catalog/last_descriptor.h"
#include "model/catalog/object_descriptor.h"
#include "model/catalog/object_supervisor.h"
#include "model/groups/group.h"
#include "model/objects/d_block.h"
#include "model/view/drawing_view.h"

namespace {

// The copy leaves its ordinary groups properly, so no value keeps
// following a group it no longer lists, and joins the page.
void MoveToPage(DObject& object, Group* page, LastDescriptor& descriptors) {
  // The clone does not keep the Marked flag it copied from the original.
  object.flags = static_cast<uint16_t>(object.flags & ~DObject::Marked);
  // Members are handled before their block, at every depth.
  if (DBlock* block = object.AsBlock()) {
    for (DObject* member = block->First(); member; member = member->Next()) MoveToPage(*member, page, descriptors);
  }
  object.LeaveUserGroups(descriptors.Of(object));
  object.Groups().Append(page);
  // The frozen state is recomputed after the group membership has changed.
  object.UpdateFrozen();
}

void JoinPage(DObject& object, Group* page) {
  if (DBlock* block = object.AsBlock()) {
    for (DObject* member = block->First(); member; member = member->Next()) JoinPage(*member, page);
  }
  // The page is added only where it is missing, so an object reached twice is not listed in the
  // page twice.
  if (!object.Groups().Contains(page)) object.Groups().Append(page);
  object.UpdateFrozen();
}

// With no current page, every visible object is taken.
bool Taken(const DObject& object, const Group* current) { return object.IsVisible() && OnPage(object, current); }

}  // namespace

bool OnPage(const DObject& object, const Group* page) { return !page || DBlock::InGroup(object, page); }

int CopyPageObjects(DrawingView& view, DBlock& shown, const Group* current, Group* page) {
  LastDescriptor descriptors(view.GetSupervisor());
  // The copies go behind the last object there was; they are not copied
  // again.
  const DObject* last = shown.Members().Tail();
  int copied = 0;
  for (DObject* object = shown.First(); object; object = object->Next()) {
    if (Taken(*object, current)) {
      DObject* clone = nullptr;
      // A clone counts only when the call returns a positive value and gives a non-null object; a
      // failed clone is skipped. The block takes ownership of the clone.
      if (view.CallMethod(method::Clone, object, &clone) > 0 && clone) {
        MoveToPage(*clone, page, descriptors);
        shown.Add(std::unique_ptr<DObject>(clone));
        ++copied;
      }
    }
    // The loop stops after the tail it started with, so the appended clones are never visited. An
    // empty block has no tail, and the loop does not run.
    if (object == last) break;
  }
  return copied;
}

int SharePageObjects(DBlock& shown, const Group* current, Group* page) {
  int shared = 0;
  for (DObject* object = shown.First(); object; object = object->Next()) {
    if (!Taken(*object, current)) continue;
    JoinPage(*object, page);
    // Only the top-level objects are counted, not the members of their blocks.
    ++shared;
  }
  return shared;
}
