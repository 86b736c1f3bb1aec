/*
 * Checks DBlock::FindNearest and the block's extent. FindNearest walks a block's members, skips
 * hidden ones and, unless told to include them, frozen ones, and filters by an optional Check, a
 * group and a nesting mode. It returns the nearest member with its distance, or nullptr and
 * DBL_MAX. A Check is begun and ended once per block searched and hears Accept for each new
 * nearest; a tie keeps the member earliest in the block. The upkeep test holds that rule through
 * inserts, removals and MemberChanged after the first search, and the extent tests cover
 * GetBoundingRect and IsInRect.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <functional>
#include <typeinfo>
#include <vector>

#include "model/catalog/method_ids.h"
#include "model/groups/group.h"
#include "model/objects/check.h"
#include "tests/model/objects/block_fixture.h"

namespace {

// A check that measures as the objects do and counts its calls.
class CountingCheck : public Check {
 public:
  // Returns the object's own distance, so results match a search without a check; context must be
  // what Begin returned.
  double Distance(const DObject& object, const VPt& point, const VirtCoordSystem& cs, void* context) override {
    EXPECT_EQ(context, this);
    return object.Distance(cs, point);
  }
  void Accept(void*) override { ++accepted; }
  void* Begin() override {
    ++begun;
    return this;
  }
  void End(void* context) override {
    EXPECT_EQ(context, this);
    ++ended;
  }
  int begun = 0, ended = 0, accepted = 0;
};

// Around the origin: two marks tying at 3, a tick at 2, a frozen mark at 1,
// a hidden mark at 0.5, and a block whose first member (in group G) lies
// at 1.5 and whose tick lies at 1.8.
class BlockSearchTest : public BlockTest {
 protected:
  void SetUp() override {
    BlockTest::SetUp();
    right_ = AddMark(root_, VPt(3, 0));
    left_ = AddMark(root_, VPt(-3, 0));
    tick_ = AddTick(root_, VPt(0, 2));
    frozen_ = AddMark(root_, VPt(0, 1));
    frozen_->flags |= DObject::Frozen;
    AddMark(root_, VPt(0, 0.5))->visibility.SetOwn(0);
    nested_ = AddBlock(root_);
    inGroup_ = AddMark(*nested_, VPt(0, 1.5));
    inGroup_->Groups().Append(&group_);
    nestedTick_ = AddTick(*nested_, VPt(0, 1.8));
  }

  Group group_{"G"};
  TestMark *right_, *left_, *frozen_, *inGroup_;
  TestTick *tick_, *nestedTick_;
  DBlock* nested_;
  VirtCoordSystem cs_;
};

TEST_F(BlockSearchTest, FindsTheNearestVisibleMemberUnderEveryFilter) {
  CheckList ticks{typeid(TestTick)};
  CheckList marks{typeid(TestMark)};
  struct Case {
    const char* what;
    Check* check;
    Nesting nesting;
    const Group* group;
    FrozenMembers frozen;
    std::function<DObject*()> expected;
    double distance;
  } cases[] = {
      {"a nested block is a candidate", nullptr, Nesting::Members, nullptr, FrozenMembers::Skip, [&] { return nested_; }, 1.5},
      {"recursion finds its member", nullptr, Nesting::Recurse, nullptr, FrozenMembers::Skip, [&] { return inGroup_; }, 1.5},
      {"frozen included, hidden never", nullptr, Nesting::Recurse, nullptr, FrozenMembers::Include, [&] { return frozen_; }, 1},
      {"ticks only", &ticks, Nesting::Members, nullptr, FrozenMembers::Skip, [&] { return tick_; }, 2},
      {"ticks in nested blocks", &ticks, Nesting::Recurse, nullptr, FrozenMembers::Skip, [&] { return nestedTick_; }, 1.8},
      {"a tie keeps the earlier", &marks, Nesting::Members, nullptr, FrozenMembers::Skip, [&] { return right_; }, 3},
      {"a block passes by its first member", nullptr, Nesting::Members, &group_, FrozenMembers::Skip, [&] { return nested_; }, 1.5},
      {"the group inside a nested block", nullptr, Nesting::Recurse, &group_, FrozenMembers::Include, [&] { return inGroup_; }, 1.5},
  };
  // Under Members a nested block is itself the candidate at its nearest member's 1.5, and under
  // Recurse that member is returned. In the marks case the frozen mark is skipped and the hidden
  // one is never taken, leaving right_ and left_ tied at 3, and right_ was added first.
  for (const Case& c : cases) {
    double distance = 0;
    EXPECT_EQ(root_.FindNearest(cs_, VPt(0, 0), distance, c.check, c.nesting, c.group, c.frozen), c.expected())
        << c.what;
    EXPECT_DOUBLE_EQ(distance, c.distance) << c.what;
  }
}

TEST_F(BlockSearchTest, TheCheckIsBracketedPerBlockAndHearsEachNewNearest) {
  CountingCheck check;
  double distance = 0;
  EXPECT_EQ(root_.FindNearest(cs_, VPt(0, 0), distance, &check, Nesting::Recurse, nullptr, FrozenMembers::Skip),
            inGroup_);
  // Begin and End run once for root_ and once for the nested block.
  EXPECT_EQ(check.begun, 2);
  EXPECT_EQ(check.ended, 2);
  // left_ ties with right_ at 3 and is not accepted, and the nested tick at 1.8 is not nearer than
  // 1.5.
  EXPECT_EQ(check.accepted, 3);  // root: 3, then 2; nested: 1.5
}

TEST_F(BlockSearchTest, CheckMethodTakesTheClassesWhoseTableHasTheMethod) {
  // Only the tick descriptor gets Rotate, so only ticks pass, and under Recurse the nearest is the
  // nested one at 1.8.
  tickPD_->AddMethod(Method(method::Rotate, [](EObject*, void*) { return 1; }));
  CheckMethod rotatable(app_, method::Rotate);
  double distance = 0;
  EXPECT_EQ(root_.FindNearest(cs_, VPt(0, 0), distance, &rotatable, Nesting::Recurse, nullptr, FrozenMembers::Skip),
            nestedTick_);
  CheckMethod none(app_, method::Chamfer);
  // No class here has Chamfer, so nothing passes and distance is set to DBL_MAX.
  EXPECT_EQ(root_.FindNearest(cs_, VPt(0, 0), distance, &none, Nesting::Recurse, nullptr, FrozenMembers::Skip), nullptr);
  EXPECT_EQ(distance, DBL_MAX);
}

TEST_F(BlockSearchTest, AnEmptyBlockFindsNothing) {
  DBlock empty(&drawing_);
  double distance = 0;
  EXPECT_EQ(empty.FindNearest(cs_, VPt(0, 0), distance, nullptr, Nesting::Recurse, nullptr, FrozenMembers::Include),
            nullptr);
  EXPECT_EQ(distance, DBL_MAX);
  // Distance of an empty block is DBL_MAX as well.
  EXPECT_EQ(empty.Distance(cs_, VPt(0, 0)), DBL_MAX);
}

// Marks tying at 1 from the origin among marks far from it. The block's
// spatial index, built by the first search, takes the later inserts,
// removals and changes as they come; a tie still keeps the member earliest
// in the block's order, both in the search nearest first and among the
// candidates of a search whose check measures.
using BlockUpkeepTest = BlockTest;

TEST_F(BlockUpkeepTest, TiesKeepTheBlocksOrderThroughInsertsRemovalsAndChanges) {
  DBlock& root = root_;
  const VirtCoordSystem cs;
  std::vector<TestMark*> far;
  // Enough far marks that the index's leaves near the origin hold none.
  for (int i = 0; i < 5; ++i) far.push_back(AddMark(root, VPt(100 + i, 0)));
  TestMark* a = AddMark(root, VPt(1, 0));
  for (int i = 5; i < 200; ++i) far.push_back(AddMark(root, VPt(100 + i, 0)));
  TestMark* b = AddMark(root, VPt(0, 1));
  const auto nearest = [&](const char* step) {
    CountingCheck measuring;
    double first = 0, listed = 0;
    // Each step runs both searches, with and without a measuring check, and requires the same
    // member at the same distance.
    DObject* found = root.FindNearest(cs, VPt(0, 0), first, nullptr, Nesting::Members, nullptr, FrozenMembers::Skip, 2.0);
    EXPECT_EQ(root.FindNearest(cs, VPt(0, 0), listed, &measuring, Nesting::Members, nullptr, FrozenMembers::Skip, 2.0),
              found)
        << step;
    EXPECT_EQ(first, listed) << step;
    return found;
  };
  // a at (1,0) and b at (0,1) tie at 1, and a comes first in the block.
  ASSERT_EQ(nearest("as made"), a);

  auto* head = new TestMark(VPt(-1, 0));
  root.AddFirst(head);
  // head at (-1,0) ties too and is now first.
  EXPECT_EQ(nearest("a tie inserted at the head"), head);
  root.Remove(head);
  EXPECT_EQ(nearest("the head removed"), a);

  auto* inserted = new TestMark(VPt(0, -1));
  root.InsertAfter(far[2], inserted);
  // (0,-1) goes in after far[2], so it lies before a, which follows far[4].
  EXPECT_EQ(nearest("a tie inserted before the first"), inserted);
  root.Remove(far[1]);
  root.Remove(far[3]);
  // Removing its neighbours far[1] and far[3] does not change the answer.
  EXPECT_EQ(nearest("members around it removed"), inserted);

  // far[4] at 0.5 is nearest; then far[150] at 0.25 wins although later in the block, being
  // strictly nearer.
  far[4]->at = VPt(0.5, 0);
  root.MemberChanged(far[4]);
  EXPECT_EQ(nearest("a far member moved near"), far[4]);
  far[150]->at = VPt(0.25, 0);
  root.MemberChanged(far[150]);
  EXPECT_EQ(nearest("a later one moved nearer"), far[150]);
  far[150]->at = VPt(250, 0);
  root.MemberChanged(far[150]);
  far[4]->at = VPt(104, 0);
  root.MemberChanged(far[4]);
  // With both moved back, inserted at distance 1 is again the earliest tie.
  EXPECT_EQ(nearest("moved back"), inserted);
  inserted->at = VPt(5, 5);
  root.MemberChanged(inserted);
  // At (5,5) inserted is about 7.07 away, which leaves a.
  EXPECT_EQ(nearest("the insert moved away"), a);

  // A member taken out and put back after the last keeps no old entry.
  root.InsertAfter(b, a);
  // a now follows b, so b is the earlier tie.
  EXPECT_EQ(nearest("the first moved behind the other tie"), b);
  auto* appended = new TestMark(VPt(-1, 0));
  root.Add(appended);
  root.Remove(b);
  // appended ties but comes after a, which is the earliest tie once b is gone.
  EXPECT_EQ(nearest("a tie appended, the earlier removed"), a);
}

using BlockExtentTest = BlockTest;

TEST_F(BlockExtentTest, TheExtentIsTheUnionOfTheMembersBoxes) {
  struct Case {
    const char* what;
    std::vector<VPt> points;
    bool withEmptyNestedBlock;
    BoundingBox expected;
  } cases[] = {
      {"all negative", {VPt(-5, -7), VPt(-2, -3)}, false, BoundingBox(VPt(-5, -7), VPt(-2, -3))},
      {"one point", {VPt(-1, -1)}, true, BoundingBox(VPt(-1, -1), VPt(-1, -1))},
      {"across the axes", {VPt(-1, 4), VPt(2, -3)}, false, BoundingBox(VPt(-1, -3), VPt(2, 4))},
  };
  VirtCoordSystem cs;
  for (const Case& c : cases) {
    DBlock block(&drawing_);
    for (const VPt& p : c.points) AddMark(block, p);
    // An empty nested block adds no corner, so the one-point box stays degenerate.
    if (c.withEmptyNestedBlock) AddBlock(block);
    BoundingBox box = block.GetBoundingRect(cs);
    EXPECT_EQ(box.min, c.expected.min) << c.what;
    EXPECT_EQ(box.max, c.expected.max) << c.what;
  }
  BoundingBox empty = DBlock(&drawing_).GetBoundingRect(cs);
  // An empty block's box is inverted, with min above max on both axes.
  EXPECT_GT(empty.min.x, empty.max.x);
  EXPECT_GT(empty.min.y, empty.max.y);
}

TEST_F(BlockExtentTest, IsInRectTakesBothCornersBordersIncluded) {
  DBlock* block = AddBlock(root_);
  AddMark(*block, VPt(1, 1));
  AddMark(*block, VPt(4, 2));
  VirtCoordSystem cs;
  // A box equal to the members' extent contains them, borders counted; pulling max x to 3.9 leaves
  // the mark at 4 outside.
  EXPECT_TRUE(block->IsInRect(cs, BoundingBox(VPt(1, 1), VPt(4, 2))));
  EXPECT_FALSE(block->IsInRect(cs, BoundingBox(VPt(1, 1), VPt(3.9, 2))));
}

}  // namespace
