#include <gtest/gtest.h>

#include <memory>

#include "document/constr_doc.h"
#include "model/blocks/x_block.h"
#include "model/objects/d_ref_point.h"

namespace {

// A deleted object stays in its block for undo; when the block goes, the
// undo list must not keep pointing at it.
TEST(UndoPurgeTest, DestroyingADeletedObjectRemovesItsUndoEntries) {
  ConstrDoc doc;
  XBlock root(&doc, "");
  auto* nested = static_cast<DBlock*>(root.Add(std::make_unique<DBlock>()));
  auto* deleted = static_cast<DRefPoint*>(nested->Add(std::make_unique<DRefPoint>(VPt(1, 1))));
  auto* kept = static_cast<DRefPoint*>(root.Add(std::make_unique<DRefPoint>(VPt(2, 2))));
  for (DRefPoint* p : {deleted, kept}) p->flags = (p->flags | DObject::NotSaved) & ~DObject::Live;
  doc.undoList.Append(new DeletedObject(deleted, 0));
  doc.undoList.Append(new DeletedObject(kept, 0));
  doc.undoList.Append(new DeletedObject(deleted, 1));

  root.Remove(nested);

  ASSERT_EQ(doc.undoList.Count(), 1);
  EXPECT_EQ(doc.undoList.Head()->object, kept);
}

}  // namespace
