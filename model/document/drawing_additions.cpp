/*
 * Notes the group count and the master list's position when constructed. Free drops the blocks
 * added since then, then the groups past that count, taking them from the tail.
 */
#include "model/document/drawing_additions.h"

#include "model/document/drawing.h"

DrawingAdditions::DrawingAdditions(Drawing& drawing)
    : drawing_(drawing), groups_(drawing.groups.Count()), blocks_(drawing.masterList.Now()) {}

void DrawingAdditions::Free() {
  // The blocks first: their members name the groups.
  drawing_.masterList.FreeAddedSince(blocks_);
  while (drawing_.groups.Count() > groups_) {
    Group* added = drawing_.groups.Tail();
    // The group is taken out of the list and then deleted here.
    drawing_.groups.Remove(added, Vexa::RemoveKeep);
    delete added;
  }
}
