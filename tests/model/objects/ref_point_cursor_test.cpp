/*
 * Tests the cursor that walks a block's own reference points and nodes: FindFirstRefPoint starts
 * the walk and FindNextRefPoint advances it, both filling cursor.current and cursor.point. Other
 * members such as marks are passed over, and points inside a member block are not reached.
 */
#include <gtest/gtest.h>

#include <memory>

#include "model/objects/ref_point_cursor.h"
#include "tests/model/objects/symbol_fixture.h"

namespace {

using RefPointCursorTest = SymbolTest;

TEST_F(RefPointCursorTest, WalksTheBlocksOwnReferencePointsAndNodesInMemberOrder) {
  XBlock* block = libraries_.AddOwn("okno");
  // The marks before and after the points show that members which are not points are skipped at
  // both ends.
  AddMark(*block, VPt(9, 9));
  DRefPoint* first = AddRefPoint(*block, VPt(1, 0));
  DBlock* inner = AddBlock(*block);
  AddRefPoint(*inner, VPt(7, 7));  // belongs to the member block
  auto* node = static_cast<DNode*>(block->Add(std::make_unique<DNode>(VPt(0, 1))));
  AddMark(*block, VPt(8, 8));

  RefPointCursor cursor;
  ASSERT_TRUE(FindFirstRefPoint(*block, cursor));
  EXPECT_EQ(cursor.current, first);
  EXPECT_EQ(cursor.point, VPt(1, 0));
  ASSERT_TRUE(FindNextRefPoint(*block, cursor));
  EXPECT_EQ(cursor.current, node);
  EXPECT_EQ(cursor.point, VPt(0, 1));
  // At the end the cursor stays where it was, and the first starts again.
  EXPECT_FALSE(FindNextRefPoint(*block, cursor));
  EXPECT_EQ(cursor.current, node);
  EXPECT_EQ(cursor.point, VPt(0, 1));
  ASSERT_TRUE(FindFirstRefPoint(*block, cursor));
  EXPECT_EQ(cursor.current, first);

  // On a block with no points the first search clears current but keeps the old point.
  XBlock* none = libraries_.AddOwn("prazen");
  AddMark(*none, VPt(1, 1));
  EXPECT_FALSE(FindFirstRefPoint(*none, cursor));
  EXPECT_EQ(cursor.current, nullptr);
  EXPECT_EQ(cursor.point, VPt(1, 0)) << "the point is left as it was";
}

}  // namespace
