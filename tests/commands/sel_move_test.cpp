// Move (612) in a drawing view: the marked objects go from a base point to
// a target point; clones follow the cursor inverted and take their
// sources' places on the click, or join them in copy mode.
#include <gtest/gtest.h>

#include "commands/sel_move.h"
#include "shell/command_group_list.h"
#include "shell/drawing_window.h"
#include "shell/palette_lists.h"
#include "tests/commands/commands_fixture.h"

namespace {

namespace sim = platform::simulated;

// Fixture with three horizontal lines a, b and c at heights 20, 50 and 80, running from x 20 to
// 60. Only a and b are marked, so c shows what an unmarked object does during a move.
class SelMoveTest : public commands_test::CommandsTest {
 protected:
  // The lines go into the sheet before Open. The editing list with the move stencil is aimed at
  // this view and published through VexaView::CommandLists(), which lets the view's WM_COMMAND
  // reach it. Marking and the live redraw come last, so every test starts from a drawn, marked
  // state.
  void SetUp() override {
    CommandsTest::SetUp();
    a = AddLine(VPt(20, 20), VPt(60, 20));
    b = AddLine(VPt(20, 50), VPt(60, 50));
    c = AddLine(VPt(20, 80), VPt(60, 80));
    Open(401, 200);
    SetFocus(Hwnd());
    EditingStencils stencils;
    stencils.move = new SelMoveStencil();
    lists.Adopt(MakeEditingCommandList(stencils))->SetTarget(view.get());
    VexaView::CommandLists() = &lists;
    view->marked.Append(a);
    view->marked.Append(b);
    view->RedrawObjects(true, DObject::Live);
  }
  // Quits any running command while the list is still registered and the view still exists. It
  // then unhooks the global list pointer and drains the queue before the base fixture tears the
  // view down.
  void TearDown() override {
    lists.QuitAll();
    VexaView::CommandLists() = nullptr;
    platform::ProcessPendingMessages();
    CommandsTest::TearDown();
  }
  // Sends the command straight to the view's handler, then drains the queue so anything the
  // command posts is handled before the test checks.
  void Command(UINT id) {
    view->HandleMessage(WM_COMMAND, id, 0);
    platform::ProcessPendingMessages();
  }
  // Client pixels where the screen differs from the back bitmap.
  int Overlaid() {
    // Pending paints are flushed first, so only what was drawn outside the back bitmap (the
    // inverted clones) is counted. Zero means the preview was fully erased.
    UpdateWindow(Hwnd());
    platform::ProcessPendingMessages();
    const RECT r = Client();
    int n = 0;
    for (int y = 0; y < r.bottom; ++y)
      for (int x = 0; x < r.right; ++x) n += ScreenPixel(x, y) != BackPixel(x, y);
    return n;
  }
  // Reads the back bitmap, not the screen, so inverted previews never count. Any colour other than
  // white at the point's pixel counts as drawn.
  bool Shows(VPt p) {
    const owl::TPoint s = view->WorldToScreen(p);
    return BackPixel(s.x, s.y) != RGB(255, 255, 255);
  }
  // The line among the sheet's members at the given index.
  const DLine* Member(int index) const {
    const DObject* m = sheet->First();
    for (int i = 0; m && i < index; ++i) m = m->Next();
    return dynamic_cast<const DLine*>(m);
  }
  // True while any group in any registered list has a running command. The tests use it to see the
  // move start and end.
  bool Running() const {
    for (CommandGroupList* list = lists.Head(); list; list = list->Next())
      for (CommandGroup* group = list->Head(); group; group = group->Next())
        if (group->RunningCommand()) return true;
    return false;
  }

  // Owned by the fixture; its address is what SetUp publishes and TearDown withdraws.
  MCommandGroupList lists;
  DLine *a = nullptr, *b = nullptr, *c = nullptr;
};

TEST_F(SelMoveTest, TheMarkedObjectsTakeTheirNewPlacesAndStaySelected) {
  const POINT from = At(VPt(40, 20)), to = At(VPt(140, 40));
  // Taken from the pixels the clicks land on, not from the world points, so pixel rounding is part
  // of the expected shift, which is roughly (100, 20).
  const VPt vector = World(to) - World(from);
  Command(CM_MOVE_SELECTION);
  ASSERT_TRUE(Running());
  Click(from);
  // A move between base and target, before the target, must show the clones inverted on the
  // screen: more than 50 pixels differ from the back bitmap.
  Move(At(VPt(100, 30)));
  EXPECT_GT(Overlaid(), 50) << "the clones follow the cursor";
  Move(to);
  Click(to);
  EXPECT_FALSE(Running());
  ASSERT_EQ(sheet->Count(), 3);
  EXPECT_EQ(Member(0)->t1, VPt(20, 20) + vector);
  EXPECT_EQ(Member(1)->t2, VPt(60, 50) + vector);
  // The two clones replace a and b at positions 0 and 1. c keeps the third place untouched.
  EXPECT_EQ(Member(2), c) << "in the sources' places, the unmarked line last";
  EXPECT_TRUE(Member(0)->IsLive());
  EXPECT_EQ(view->marked.Count(), 2);
  EXPECT_TRUE(view->marked.Contains(Member(0)) && view->marked.Contains(Member(1)));
  UpdateWindow(Hwnd());
  platform::ProcessPendingMessages();
  EXPECT_FALSE(Shows(VPt(40, 50))) << "the old image is gone";
  EXPECT_TRUE(Shows(VPt(40, 50) + vector));
  EXPECT_TRUE(Shows(VPt(40, 80)));
  EXPECT_EQ(Overlaid(), 0);
  EXPECT_TRUE(doc->IsDirty());
}

// With the copy switch on, the two copies are added after c, so the sheet goes from 3 to 5
// members. a and b stay at 0 and 1, and the selection passes from them to the copies at 3 and 4.
TEST_F(SelMoveTest, InCopyModeTheCopiesJoinTheSourcesAndBecomeTheSelection) {
  doc->switches.copy = 1;
  const POINT from = At(VPt(40, 20)), to = At(VPt(140, 20));
  Command(CM_MOVE_SELECTION);
  Click(from);
  Click(to);
  ASSERT_EQ(sheet->Count(), 5);
  EXPECT_EQ(Member(0), a);
  EXPECT_EQ(Member(1), b);
  // Base and target share the world y 20 and so the same pixel row, which leaves the vertical
  // shift exactly 0.
  EXPECT_EQ(Member(3)->t1.y, 20);
  EXPECT_FALSE(a->IsMarked());
  EXPECT_TRUE(view->marked.Contains(Member(3)) && view->marked.Contains(Member(4)));
  EXPECT_EQ(Overlaid(), 0);
}

// Esc at the target takes the clones out and leaves everything as it was.
TEST_F(SelMoveTest, EscapeLeavesTheDrawingAndTheSelectionAsTheyWere) {
  // The clones are in the sheet while the target is chosen. Esc must take both out and leave a at
  // its old place and a and b still marked.
  Command(CM_MOVE_SELECTION);
  Click(At(VPt(40, 20)));
  Move(At(VPt(120, 60)));
  ASSERT_EQ(sheet->Count(), 5) << "two clones while the target is chosen";
  sim::KeyPress(Hwnd(), "Esc", "\x1b");
  platform::ProcessPendingMessages();
  EXPECT_FALSE(Running());
  ASSERT_EQ(sheet->Count(), 3);
  EXPECT_EQ(a->t1, VPt(20, 20));
  EXPECT_TRUE(view->marked.Contains(a) && view->marked.Contains(b));
  EXPECT_EQ(Overlaid(), 0);
}

// A move started by dragging a marked object has its base point already.
TEST_F(SelMoveTest, APendingMovePointIsTheBasePoint) {
  // The command takes the pending point as its base and clears it, so a single click finishes the
  // move. For example, a's start x becomes 20 + (target x − 40).
  PendingMovePoint = std::make_unique<VPt>(40, 20);
  Command(CM_MOVE_SELECTION);
  EXPECT_EQ(PendingMovePoint, nullptr);
  const POINT to = At(VPt(140, 20));
  Click(to);
  EXPECT_FALSE(Running());
  EXPECT_NEAR(Member(0)->t1.x, 20 + World(to).x - 40, 1e-9);
}

}  // namespace
