/*
 * Walks every colour index a drawing stores, either to check whether one is used or, after a
 * palette entry is removed, to shift the later indices down. ForEachColorIndex hands each index to
 * the visitor as a reference, so the same walk serves reading and renumbering.
 */
#include "shell/palette_indices.h"

#include "document/vexa_doc.h"
#include "model/blocks/int_x_block_list.h"
#include "model/blocks/x_block.h"
#include "model/groups/group.h"

namespace {

constexpr int16_t ColorProperty = 10;

template <class F>
void VisitObject(DObject& object, F& visit) {
  // Only an object's own colour is an index; block members are walked at every depth.
  if (object.color.IsOwn()) visit(*object.color.Value());
  if (DBlock* block = object.AsBlock()) {
    for (DObject* member = block->First(); member; member = member->Next()) VisitObject(*member, visit);
  }
}

// Every colour index the document keeps, as a reference the visitor may
// change.
template <class F>
void ForEachColorIndex(VexaDoc& document, F visit) {
  if (const IntXBlockList* own = document.OwnBlocks()) {
    for (const auto& block : own->GetBlocks()) VisitObject(*block, visit);
  }
  for (Group* group = document.groups.Head(); group; group = group->Next()) {
    if (auto* index = static_cast<int16_t*>(group->GetProperty(ColorProperty))) visit(*index);
  }
  VisitObject(document.defaultObject, visit);
  VisitObject(document.srafInfo.line, visit);
}

}  // namespace

bool PaletteIndexInUse(VexaDoc& document, int16_t index) {
  bool used = false;
  // Every index is visited; used just stays true once set.
  ForEachColorIndex(document, [&](int16_t& i) { used = used || i == index; });
  return used;
}

bool DeletePaletteEntry(VexaDoc& document, int16_t index) {
  ColorPalette& palette = document.palette;
  if (index < FirstDeletablePaletteEntry || index >= palette.Count()) return false;
  if (PaletteIndexInUse(document, index)) return false;
  palette.RemoveAt(index);
  ForEachColorIndex(document, [&](int16_t& i) {
    // Deleting entry 20 turns 25 into 24; no index equals 20, since the in-use check came first.
    if (i > index) --i;
  });
  // Colours move nothing: the blocks' spatial indexes stay.
  document.SetDirtyShapesTold();
  return true;
}
