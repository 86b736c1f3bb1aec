#include <gtest/gtest.h>

#include <vector>

#include "commands/line_commands.h"
#include "commands/point_server.h"
#include "shell/command_group_list.h"
#include "shell/program_messages.h"
#include "tests/shell/drawing_view_fixture.h"

namespace {

using view_test::DrawingViewTest;
namespace sim = platform::simulated;

class LineCommandTest : public DrawingViewTest {
 protected:
  void SetUp() override {
    DrawingViewTest::SetUp();
    Open();
    view->autoMark = false;
    DODList::Instance().SetTarget(view.get());
    SetFocus(Hwnd());
    platform::ProcessPendingMessages();
  }
  void TearDown() override {
    DODList::Instance().SetTarget(nullptr);
    DrawingViewTest::TearDown();
  }

  DOCLine2Pts* StartLine() {
    auto* command = static_cast<DOCLine2Pts*>(DODList::Instance().Start(&LineCommandGroup()));
    platform::ProcessPendingMessages();
    return command;
  }
  POINT At(VPt p) const {
    const owl::TPoint s = view->WorldToScreen(p);
    return {s.x, s.y};
  }
  // The pixel of a point that was clicked: the window maps the click back
  // to the drawing, and the line is drawn from there.
  POINT Pixel(VPt p) const {
    const owl::TPoint s = view->WorldToScreen(view->ScreenToWorld(view->WorldToScreen(p)));
    return {s.x, s.y};
  }
  void Move(VPt p) {
    sim::MouseMove(Hwnd(), At(p));
    platform::ProcessPendingMessages();
  }
  void Click(VPt p) {
    Move(p);
    sim::MousePress(Hwnd(), At(p), sim::Button::Left);
    sim::MouseRelease(Hwnd(), At(p), sim::Button::Left);
    platform::ProcessPendingMessages();
  }
  void Escape() {
    sim::KeyPress(Hwnd(), "Esc", "");
    platform::ProcessPendingMessages();
  }
  std::vector<DLine*> Lines(bool live) const {
    std::vector<DLine*> lines;
    for (DObject* o = sheet->First(); o; o = o->Next())
      if (o->IsLive() == live) lines.push_back(static_cast<DLine*>(o));
    return lines;
  }
  // Whether the screen shows exactly the back bitmap along a segment.
  bool ScreenIsBackBitmap(VPt a, VPt b) {
    for (int i = 0; i <= 40; ++i) {
      const VPt p(a.x + (b.x - a.x) * i / 40, a.y + (b.y - a.y) * i / 40);
      const POINT s = Pixel(p);
      if (ScreenPixel(s.x, s.y) != BackPixel(s.x, s.y)) return false;
    }
    return true;
  }
};

TEST_F(LineCommandTest, TwoClicksCommitOneLineAndTheCommandAsksForTheNext) {
  DOCLine2Pts* command = StartLine();
  ASSERT_NE(command, nullptr);
  Click(VPt(20, 20));
  Click(VPt(120, 20));

  const std::vector<DLine*> live = Lines(true);
  ASSERT_EQ(live.size(), 1u);
  EXPECT_NEAR(live[0]->t1.Distance(VPt(20, 20)), 0, 0.5);
  EXPECT_NEAR(live[0]->t2.Distance(VPt(120, 20)), 0, 0.5);
  // The finished line is in the picture; the next one waits unfinished.
  const POINT mid = Pixel(VPt(70, 20));
  EXPECT_EQ(BackPixel(mid.x, mid.y), RGB(0, 0, 0));
  EXPECT_EQ(Lines(false).size(), 1u);
  EXPECT_EQ(command->CurrentStepValue(), 0);
  EXPECT_EQ(LineCommandGroup().RunningCommand(), command);
}

TEST_F(LineCommandTest, PreviewFollowsTheFeedbackRuleAndLeavesTheBackBitmapAlone) {
  DOCLine2Pts* command = StartLine();
  Click(VPt(20, 20));
  // Sloped: the cursor's crosshair, inverted too, lies on a horizontal
  // preview and would take it out again.
  Move(VPt(120, 40));
  ASSERT_TRUE(command->PreviewShown());
  EXPECT_FALSE(ScreenIsBackBitmap(VPt(30, 22), VPt(110, 38)));

  // A second move erases the first image: only the new one shows.
  // Diagonal: the cursor's crosshair never lies on it.
  Move(VPt(80, 80));
  EXPECT_TRUE(ScreenIsBackBitmap(VPt(30, 22), VPt(70, 30)));
  EXPECT_FALSE(ScreenIsBackBitmap(VPt(30, 30), VPt(70, 70)));
  SendMessage(Hwnd(), UM_FEEDBACK_ERASE, 0, 0);
  EXPECT_FALSE(command->PreviewShown());
  EXPECT_TRUE(ScreenIsBackBitmap(VPt(30, 30), VPt(70, 70)));
  SendMessage(Hwnd(), UM_FEEDBACK_REDRAW, 0, 0);
  EXPECT_TRUE(command->PreviewShown());
  SendMessage(Hwnd(), UM_FEEDBACK_REDRAW, 0, 0);  // shown already: no second image
  EXPECT_FALSE(ScreenIsBackBitmap(VPt(30, 30), VPt(70, 70)));

  // A paint wipes the image; the reset after it draws it once again.
  Repaint();
  EXPECT_TRUE(command->PreviewShown());
  EXPECT_FALSE(ScreenIsBackBitmap(VPt(30, 30), VPt(70, 70)));
  SendMessage(Hwnd(), UM_FEEDBACK_ERASE, 0, 0);
  EXPECT_TRUE(ScreenIsBackBitmap(VPt(30, 30), VPt(70, 70)));

  // Losing the focus erases; getting it back draws once.
  SendMessage(Hwnd(), UM_FEEDBACK_REDRAW, 0, 0);
  SendMessage(Hwnd(), WM_KILLFOCUS, 0, 0);
  EXPECT_FALSE(command->PreviewShown());
  EXPECT_TRUE(ScreenIsBackBitmap(VPt(30, 30), VPt(70, 70)));
  EXPECT_EQ(Lines(true).size(), 0u);
}

TEST_F(LineCommandTest, RefusedLineAsksForTheSecondPointAgain) {
  DOCLine2Pts* command = StartLine();
  Click(VPt(20, 20));
  Click(VPt(20, 20));
  EXPECT_EQ(Lines(true).size(), 0u);
  EXPECT_EQ(command->CurrentStepValue(), 1);
  Click(VPt(50, 20));
  EXPECT_EQ(Lines(true).size(), 1u);
}

TEST_F(LineCommandTest, EscapeStepsBackThenQuitsKeepingFinishedLines) {
  DOCLine2Pts* command = StartLine();
  Click(VPt(20, 20));
  Click(VPt(60, 20));
  Click(VPt(20, 50));
  Escape();  // second point: back to the first
  EXPECT_EQ(command->CurrentStepValue(), 0);
  EXPECT_EQ(Lines(false).size(), 1u);
  Escape();  // first point: the command quits, the unfinished line goes
  EXPECT_EQ(LineCommandGroup().RunningCommand(), nullptr);
  EXPECT_EQ(Lines(true).size(), 1u);
  EXPECT_EQ(Lines(false).size(), 0u);
}

TEST_F(LineCommandTest, AutomaticMarkingMarksOnlyTheNewLine) {
  view->autoMark = true;
  DLine* old = AddLine(VPt(10, 90), VPt(60, 90));
  view->marked.Append(old);
  StartLine();
  Click(VPt(20, 20));
  Click(VPt(120, 20));
  ASSERT_EQ(Lines(true).size(), 2u);
  DLine* made = Lines(true)[1];
  EXPECT_TRUE(view->marked.Contains(made));
  EXPECT_FALSE(view->marked.Contains(old));
  const POINT mid = Pixel(VPt(70, 20));
  EXPECT_EQ(BackPixel(mid.x, mid.y), RGB(255, 0, 0));
  const POINT oldMid = At(VPt(35, 90));
  EXPECT_EQ(BackPixel(oldMid.x, oldMid.y), RGB(0, 0, 0));
}

TEST_F(LineCommandTest, GridAndOrthoShapeTheSecondPoint) {
  struct Case {
    bool grid;
    bool ortho;
    VPt click;
    VPt expected;
    int sameAxis;  // ortho: 1 same y as the start, 2 same x
  };
  const Case cases[] = {
      {true, false, VPt(61.2, 38.9), VPt(60, 40), 0},
      {false, true, VPt(80, 30), VPt(80, 20), 1},     // mostly horizontal
      {false, true, VPt(30, 70), VPt(20, 70), 2},     // mostly vertical
      {true, true, VPt(81.2, 29.1), VPt(80, 20), 1},  // grid, then ortho
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.click.x << "," << c.click.y);
    doc->grid.active = c.grid;
    doc->grid.dx = doc->grid.dy = 5;
    doc->switches.ortho = c.ortho;
    StartLine();
    Click(VPt(20, 20));
    Click(c.click);
    ASSERT_FALSE(Lines(true).empty());
    const DLine* made = Lines(true).back();
    EXPECT_NEAR(made->t2.Distance(c.expected), 0, c.grid ? 1e-9 : 0.5);
    if (c.sameAxis == 1) {
      EXPECT_EQ(made->t2.y, made->t1.y);
    }
    if (c.sameAxis == 2) {
      EXPECT_EQ(made->t2.x, made->t1.x);
    }
    DODList::Instance().Stop(&LineCommandGroup());
    platform::ProcessPendingMessages();
  }
}

}  // namespace
