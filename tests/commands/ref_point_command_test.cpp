// The reference-point command in a drawing window: each accepted point is
// a new live reference point, shown at once and after a repaint, and the
// command starts again; Escape ends it without a trace.
#include <gtest/gtest.h>

#include <vector>

#include "commands/ref_point_command.h"
#include "model/document/drawing.h"
#include "model/objects/d_ref_point.h"
#include "model/objects/point_symbol_descriptors.h"
#include "shell/command_group_list.h"
#include "tests/commands/commands_fixture.h"

namespace {

namespace sim = platform::simulated;

class RefPointCommandTest : public commands_test::CommandsTest {
 protected:
  void SetUp() override {
    CommandsTest::SetUp();
    supervisor.Register(DRefPointDescriptor());
    AddDRefPointMethods(*DRefPointDescriptor());
    Open();
    view->autoMark = false;
    DODList::Instance().SetTarget(view.get());
    SetFocus(Hwnd());
  }
  void TearDown() override {
    DODList::Instance().Stop(&RefPointCommandGroup());
    platform::ProcessPendingMessages();
    DODList::Instance().SetTarget(nullptr);
    view.reset();
    platform::ProcessPendingMessages();
    doc.reset();
    CommandsTest::TearDown();
  }
  static DOCRefPoint* Running() { return dynamic_cast<DOCRefPoint*>(RefPointCommandGroup().RunningCommand()); }
  std::vector<DRefPoint*> Points(bool live) const {
    std::vector<DRefPoint*> found;
    for (DObject* o = sheet->First(); o; o = o->Next())
      if (auto* p = dynamic_cast<DRefPoint*>(o); p && p->IsLive() == live) found.push_back(p);
    return found;
  }
  // Whether the cross of a point placed at p is drawn: its arms leave no
  // pixel of the 3 x 3 around its centre white.
  bool CrossOnScreen(POINT p) { return Drawn(p, [this](int x, int y) { return ScreenPixel(x, y); }); }
  bool CrossInBack(POINT p) { return Drawn(p, [this](int x, int y) { return BackPixel(x, y); }); }
  template <class Pixel>
  bool Drawn(POINT p, Pixel pixel) {
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy)
        if (pixel(p.x + dx, p.y + dy) != RGB(255, 255, 255)) return true;
    return false;
  }
};

TEST_F(RefPointCommandTest, EachClickPlacesAPointShownAtOnceAndAfterARepaint) {
  doc->showRefPoint = 1;
  DODList::Instance().Start(&RefPointCommandGroup());
  platform::ProcessPendingMessages();
  DOCRefPoint* first = Running();
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(Points(false).size(), 1u);

  const POINT a = At(VPt(40, 50)), b = At(VPt(120, 30));
  Click(a);
  Click(b);
  const std::vector<DRefPoint*> placed = Points(true);
  ASSERT_EQ(placed.size(), 2u);
  EXPECT_EQ(placed[0]->point, World(a));
  EXPECT_EQ(placed[1]->point, World(b));
  EXPECT_TRUE(doc->IsDirty());
  ASSERT_NE(Running(), nullptr);  // a new command for the next point
  EXPECT_EQ(Points(false).size(), 1u);
  EXPECT_TRUE(CrossInBack(a));
  EXPECT_TRUE(CrossInBack(b));

  // Escape ends the next command and erases its crosshair: the points are
  // on the screen without a repaint, and after one.
  sim::KeyPress(Hwnd(), "Esc", "\x1b");
  platform::ProcessPendingMessages();
  EXPECT_EQ(Running(), nullptr);
  EXPECT_TRUE(Points(false).empty());
  EXPECT_EQ(Points(true).size(), 2u);
  EXPECT_TRUE(CrossOnScreen(a));
  EXPECT_TRUE(CrossOnScreen(b));
  Repaint();
  EXPECT_TRUE(CrossOnScreen(a));
  EXPECT_TRUE(CrossOnScreen(b));
}

// A placed point is told to its block: the next snap searches the sheet's
// spatial index as it stood and finds the point there.
TEST_F(RefPointCommandTest, APlacedPointLeavesTheIndexStandingAndIsFoundWhereItLies) {
  doc->showRefPoint = 1;
  AddLine(VPt(150, 90), VPt(190, 90));
  Snap(VPt(0, 0), 1);
  ASSERT_TRUE(IndexStands());
  DODList::Instance().Start(&RefPointCommandGroup());
  platform::ProcessPendingMessages();
  Click(At(VPt(40, 50)));
  ASSERT_EQ(Points(true).size(), 1u);
  EXPECT_TRUE(IndexStands()) << "the next snap builds the whole index anew";
  EXPECT_EQ(Snap(Points(true)[0]->point, 1), Points(true)[0]);
}

// While the drawing hides reference points a new one is placed but drawn
// neither on the screen nor into the back bitmap.
TEST_F(RefPointCommandTest, AHiddenPointIsPlacedButNotDrawn) {
  doc->showRefPoint = 0;
  DODList::Instance().Start(&RefPointCommandGroup());
  platform::ProcessPendingMessages();
  const POINT a = At(VPt(40, 50));
  Click(a);
  ASSERT_EQ(Points(true).size(), 1u);
  sim::KeyPress(Hwnd(), "Esc", "\x1b");
  platform::ProcessPendingMessages();
  EXPECT_FALSE(CrossOnScreen(a));
  EXPECT_FALSE(CrossInBack(a));
}

// The window shows another block by the time the point is accepted: the
// unplaced point leaves the block that holds it, not the one shown.
TEST_F(RefPointCommandTest, EscapeTakesThePointOutOfItsOwnBlock) {
  DODList::Instance().Start(&RefPointCommandGroup());
  platform::ProcessPendingMessages();
  DOCRefPoint* command = Running();
  ASSERT_NE(command, nullptr);
  DRefPoint* point = command->Point();
  XBlock* other = doc->masterList.EnsureOwnLibrary().NewBlock("DRUGI");
  view->shownBlock = other;
  const int before = sheet->Count();
  sim::KeyPress(Hwnd(), "Esc", "\x1b");
  platform::ProcessPendingMessages();
  view->shownBlock = sheet;
  EXPECT_EQ(Running(), nullptr);
  EXPECT_EQ(sheet->Count(), before - 1);
  for (DObject* o = sheet->First(); o; o = o->Next()) EXPECT_NE(o, point);
}

}  // namespace
