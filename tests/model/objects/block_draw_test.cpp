/*
 * Tests how a block draws its members into a drawing environment. Only visible live members are
 * drawn, in list order and through nested blocks. A budget in the environment caps how many are
 * drawn. A page filter on the view applies only when that view shows the block being drawn. Marked
 * members take the window's selection colour unless the pass has a colour override. The fixture
 * points drawLog at its own record, so each drawn member and its colour can be read back, and
 * detaches it in TearDown.
 */
#include <gtest/gtest.h>

#include <vector>

#include "model/blocks/x_block.h"
#include "model/document/drawing.h"
#include "model/groups/group.h"
#include "model/view/draw_env.h"
#include "model/view/drawing_view.h"
#include "tests/model/objects/block_fixture.h"

namespace {

// A drawing window as far as the drawing pass sees one.
class WindowView : public DrawingView {
 public:
  // Overriding SelectionColor makes this view act as a drawing window; a plain DrawingView is the
  // other-view case, where marked members keep their own colour.
  const owl::TColor* SelectionColor() const override { return &selection; }
  owl::TColor selection{255, 0, 0};
};

class BlockDrawTest : public BlockTest {
 protected:
  void SetUp() override {
    BlockTest::SetUp();
    drawLog = &drawn_;
  }
  void TearDown() override {
    drawLog = nullptr;
    BlockTest::TearDown();
  }

  // The page filter is honoured only while shownBlock is the block being drawn, here root_.
  void ShowRoot(DrawingView& view) { view.shownBlock = &root_; }

  std::vector<const DObject*> DrawnObjects() const {
    std::vector<const DObject*> objects;
    // Drops the colours so tests can compare just which objects were drawn and in what order.
    for (const auto& [object, color] : drawn_) objects.push_back(object);
    return objects;
  }

  DrawLog drawn_;
  VirtCoordSystem cs_;
};

TEST_F(BlockDrawTest, DrawsVisibleLiveMembersInOrderThroughNestedBlocks) {
  // Of the six members only a, b inside the nested block, and c draw. The others are hidden, not
  // live, or a construction aid while showConstAid is off.
  TestMark* a = AddMark(root_, VPt(0, 0));
  AddMark(root_, VPt(1, 0))->visibility.SetOwn(0);
  AddMark(root_, VPt(2, 0))->flags &= ~DObject::Live;
  DBlock* nested = AddBlock(root_);
  TestMark* b = AddMark(*nested, VPt(3, 0));
  TestTick* c = AddTick(root_, VPt(4, 0));
  AddMark(root_, VPt(5, 0))->flags |= DObject::ConstructionAid;
  drawing_.showConstAid = 0;
  DrawingView view;
  DrawEnv env(&view, &cs_);
  EXPECT_EQ(root_.Draw(env), 1);
  EXPECT_EQ(DrawnObjects(), (std::vector<const DObject*>{a, b, c}));
}

TEST_F(BlockDrawTest, ThePassStopsWhenTheBudgetIsUsedUp) {
  struct Case {
    int members;
    int32_t budget;
    size_t drawn;
  } cases[] = {{250, 200, 200}, {150, 200, 150}, {10, -1, 10}, {10, 1, 1}};
  for (const Case& c : cases) {
    DBlock block(&drawing_);
    for (int i = 0; i < c.members; ++i) {
      AddMark(block, VPt(i, 0));
      AddMark(block, VPt(i, 1))->visibility.SetOwn(0);  // hidden members cost nothing
    }
    drawn_.clear();
    DrawingView view;
    DrawEnv env(&view, &cs_);
    env.budget = c.budget;
    block.Draw(env);
    EXPECT_EQ(drawn_.size(), c.drawn) << c.members << " " << c.budget;
  }
}

TEST_F(BlockDrawTest, ThePageFilterAppliesToTheShownBlockOnly) {
  Group page("Stran 1");
  TestMark* onPage = AddMark(root_, VPt(0, 0));
  onPage->Groups().Append(&page);
  AddMark(root_, VPt(1, 0));  // on no page
  DBlock* pageBlock = AddBlock(root_);
  TestMark* first = AddMark(*pageBlock, VPt(2, 0));
  first->Groups().Append(&page);
  TestMark* offPageInBlock = AddMark(*pageBlock, VPt(3, 0));  // the block passes by its first member
  DBlock* otherBlock = AddBlock(root_);
  AddMark(*otherBlock, VPt(4, 0));
  AddBlock(root_);  // an empty block passes and draws nothing
  WindowView view;
  view.pageFilter = &page;

  DrawEnv shown(&view, &cs_);
  ShowRoot(view);
  root_.Draw(shown);
  // The root member on no page and otherBlock fail the filter. pageBlock passes because its first
  // member is on the page, and then draws all of its members, the off-page one included.
  EXPECT_EQ(DrawnObjects(), (std::vector<const DObject*>{onPage, first, offPageInBlock}));

  drawn_.clear();
  view.shownBlock = nullptr;  // another block is shown: no filter here
  DrawEnv other(&view, &cs_);
  root_.Draw(other);
  // Without the filter all five marks draw and the empty block adds nothing.
  EXPECT_EQ(drawn_.size(), 5u);
}

TEST_F(BlockDrawTest, PagesSkippedByTheFilterDoNotCountAgainstTheBudget) {
  Group page("Stran 2");
  for (int i = 0; i < 300; ++i) {
    TestMark* mark = AddMark(root_, VPt(i, 0));
    // Marks at x = 0, 3, 6, ... are on the page, and the 50th of them is x = 147. The budget
    // therefore counted only drawn marks, not those the filter skipped.
    if (i % 3 == 0) mark->Groups().Append(&page);
  }
  WindowView view;
  view.pageFilter = &page;
  ShowRoot(view);
  DrawEnv env(&view, &cs_);
  env.budget = 50;
  root_.Draw(env);
  EXPECT_EQ(drawn_.size(), 50u);
  EXPECT_EQ(static_cast<const TestMark*>(drawn_.back().first)->at.x, 147);
}

TEST_F(BlockDrawTest, MarkedMembersTakeTheWindowsSelectionColourAndTheirOwnElsewhere) {
  TestMark* plain = AddMark(root_, VPt(0, 0));
  TestMark* marked = AddMark(root_, VPt(1, 0));
  marked->flags |= DObject::Marked;
  const owl::TColor red(255, 0, 0), blue(0, 0, 255);
  struct Case {
    const char* what;
    bool window;
    bool overrideOn;
    DrawLog expected;
  } cases[] = {
      {"drawing window", true, false, {{plain, owl::TColor::Black}, {marked, red}}},
      {"other view", false, false, {{plain, owl::TColor::Black}, {marked, owl::TColor::Black}}},
      {"pass in one colour", true, true, {{plain, blue}, {marked, blue}}},
  };
  for (const Case& c : cases) {
    drawn_.clear();
    WindowView window;
    DrawingView other;
    DrawingView* view = c.window ? &window : &other;
    DrawEnv env(view, &cs_);
    // An override replaces every member's colour, the selection colour of marked members included.
    if (c.overrideOn) env.SetColorOverride(blue);
    root_.Draw(env);
    EXPECT_EQ(drawn_, c.expected) << c.what;
    EXPECT_EQ(env.HasColorOverride(), c.overrideOn) << c.what;  // put back after the marked member
  }
}

}  // namespace

// The view's world starts from the stored extent, 0,0 to 297,210, not from the members at x = -5
// and x = 1000. A default-constructed view reaches no drawing and no palette.
TEST(DrawingViewOfABlock, StartsAtTheBlocksStoredExtentNotItsMembersAndReachesItsDrawing) {
  Drawing drawing;
  XBlock block(&drawing);
  block.extent = BoundingBox(VPt(0, 0), VPt(297, 210));
  block.Add(new TestMark(VPt(-5, 2)));
  block.Add(new TestMark(VPt(1000, 7)));
  DrawingView view(&block);
  EXPECT_EQ(view.world.min.x, 0);
  EXPECT_EQ(view.world.min.y, 0);
  EXPECT_EQ(view.world.max.x, 297);
  EXPECT_EQ(view.world.max.y, 210);
  EXPECT_EQ(view.GetDrawing(), &drawing);
  EXPECT_EQ(view.GetPalette(), &drawing.palette);
  EXPECT_EQ(DrawingView().GetDrawing(), nullptr);
  EXPECT_EQ(DrawingView().GetPalette(), nullptr);
}
