#include "model/objects/ref_point_cursor.h"

#include "model/objects/d_block.h"
#include "model/objects/d_ref_point.h"

bool FindFirstRefPoint(const DBlock& block, RefPointCursor& cursor) {
  cursor.current = nullptr;
  return FindNextRefPoint(block, cursor);
}

bool FindNextRefPoint(const DBlock& block, RefPointCursor& cursor) {
  const DObject* member = cursor.current ? cursor.current->Next() : block.First();
  for (; member; member = member->Next()) {
    // A deleted point stays in its block for undo, and one being placed is
    // not there yet: neither is a handle.
    if (!member->IsLive() || (member->flags & DObject::NotSaved)) continue;
    if (const auto* reference = dynamic_cast<const DRefPoint*>(member)) {
      cursor.current = reference;
      cursor.point = reference->point;
      return true;
    }
  }
  return false;
}
