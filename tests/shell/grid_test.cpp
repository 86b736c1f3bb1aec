/*
 * Tests the drawing's grid and the switch commands that sit beside it in the menu.
 * GridSettings::Snap is checked on its own against a table of cases. The view tests send
 * WM_COMMAND and owl::WM_COMMAND_ENABLE straight to the view's HandleMessage, then read the effect
 * from the document fields, the view's flags, the enablers or the pixels of the back bitmap. The
 * grid popup is driven in two ways: by posting UM_GRIDPARAMS_CLOSED after filling the view's
 * gridCopy by hand, and by opening the real PropertyFrame with command 755 and rebinding its rows.
 */
#include <iterator>
#include <limits>

#include "model/properties/property_box.h"
#include "model/properties/property_frame.h"
#include "model/properties/property_list_box.h"
#include "platform/owl/command_enabler.h"
#include "platform/owl/menu.h"
#include "shell/program_messages.h"
#include "tests/shell/drawing_view_fixture.h"

namespace view_test {
namespace {

// Worked case with origin 0 and step 5: x = 7.5 lies exactly between nodes 5 and 10, so it goes to
// 5, toward the origin, while y = 7.6 is past the half step and goes to 10. The mirrored input
// gives -5 and -10, so ties go toward the origin on both sides of it. In the fourth case, (4 - 1)
// / 2 = 1.5 steps snaps to 3, and (2.5 - 1) / 3 = 0.5 steps snaps to 1.
TEST(GridSnap, MovesToTheNearestNodeWithHalfStepsTowardTheOrigin) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    VPt origin;
    double dx, dy;
    VPt in, out;
  };
  const Case cases[] = {
      {VPt(0, 0), 5, 5, VPt(7.5, 7.6), VPt(5, 10)},
      {VPt(0, 0), 5, 5, VPt(-7.5, -7.6), VPt(-5, -10)},
      {VPt(0, 0), 5, 5, VPt(0, 0), VPt(0, 0)},
      {VPt(1, 1), 2, 3, VPt(4, 2.5), VPt(3, 1)},
      // Unusable steps leave their axis alone.
      {VPt(0, 0), 0, -1, VPt(7.3, 7.3), VPt(7.3, 7.3)},
      {VPt(0, 0), nan, 5, VPt(7.3, 7.3), VPt(7.3, 5)},
      {VPt(0, 0), 1e-300, 5, VPt(1e10, 7.3), VPt(1e10, 5)},
  };
  // In the 1e-300 case, 1e10 / 1e-300 exceeds the range of a double, so that axis counts as
  // unusable and is left as it is.
  for (const Case& c : cases) {
    GridSettings grid;
    grid.origin = c.origin;
    grid.dx = c.dx;
    grid.dy = c.dy;
    VPt p = c.in;
    grid.Snap(p);
    EXPECT_EQ(p, c.out) << c.in.x << " " << c.in.y;
  }
}

// Records the last state given to SetCheck and still passes it to the base class. The starting
// value of -1 lets a test tell an enabler that was never checked from one that was set to 0.
class Enabler : public owl::TCommandEnabler {
 public:
  using TCommandEnabler::TCommandEnabler;
  void SetCheck(int state) override {
    check = state;
    TCommandEnabler::SetCheck(state);
  }
  int check = -1;
};

class Grid : public DrawingViewTest {
 protected:
  // The view's enable handler fills in the enabler, which is returned by value so the test can
  // read check and IsEnabled afterwards.
  Enabler Ask(UINT id) {
    Enabler e(id, Hwnd());
    view->HandleMessage(owl::WM_COMMAND_ENABLE, id, reinterpret_cast<LPARAM>(&e));
    return e;
  }
  // Counts the back-bitmap pixels of exactly RGB(128, 128, 128) over the whole client rectangle,
  // and the tests take that count as the number of grid dots drawn.
  int GreyDots() {
    int n = 0;
    const RECT c = Client();
    for (int y = 0; y < c.bottom; ++y)
      for (int x = 0; x < c.right; ++x) n += BackPixel(x, y) == RGB(128, 128, 128);
    return n;
  }
};

TEST_F(Grid, DotsAreRenderedIntoTheBackBitmapOnlyWhenTheyFitTheScreen) {
  doc->grid.dx = doc->grid.dy = 20;
  Open(401, 200);
  EXPECT_EQ(GreyDots(), 0);
  view->HandleMessage(WM_COMMAND, 607, 0);  // active
  view->HandleMessage(WM_COMMAND, 608, 0);  // visible
  Repaint();
  // A 20 mm grid on the 200 x 100 sheet: 11 x 6 nodes, of which those on
  // the sheet frame are covered by it.
  EXPECT_EQ(GreyDots(), 9 * 4);
  // Steps under 2 pixels, of 0 or undefined draw nothing and end at once.
  for (double step : {0.5 / view->scale, 0.0, -3.0, std::numeric_limits<double>::quiet_NaN()}) {
    doc->grid.dx = step;
    // Setting reRender makes the repaint build the back bitmap again, so it does not keep the dots
    // from the previous step.
    view->reRender = true;
    Repaint();
    EXPECT_EQ(GreyDots(), 0) << step;
  }
  view->HandleMessage(WM_COMMAND, 608, 0);
  EXPECT_TRUE(view->reRender) << "switching the dots renders the picture again";
}

// Each switch command must flip its byte in the document, and the enabler must then report the new
// value as check 1 or 0.
TEST_F(Grid, SwitchesToggleTheDocumentAndTheirEnablersShowThem) {
  Open();
  struct Case {
    UINT id;
    unsigned char* setting;
  };
  const Case cases[] = {
      {601, &doc->switches.polyline}, {602, &doc->switches.constAid},     {606, &doc->switches.snap2GeoPoint},
      {607, &doc->grid.active},       {609, &doc->switches.ortho},        {610, &doc->switches.copy},
      {629, &doc->switches.arc},      {630, &doc->switches.fastIsection}, {631, &doc->switches.dragEnabled},
  };
  for (const Case& c : cases) {
    const unsigned char before = *c.setting;
    view->HandleMessage(WM_COMMAND, c.id, 0);
    EXPECT_NE(*c.setting, before) << c.id;
    EXPECT_EQ(Ask(c.id).check, *c.setting ? 1 : 0) << c.id;
  }
  // 608 needs an active grid; 626 an open chain with polyline on.
  doc->grid.active = 0;
  EXPECT_FALSE(Ask(608).IsEnabled());
  doc->grid.active = 1;
  EXPECT_TRUE(Ask(608).IsEnabled());
  doc->switches.polyline = 1;
  EXPECT_FALSE(Ask(626).IsEnabled());
  view->penDown = true;
  EXPECT_TRUE(Ask(626).IsEnabled());
  // Running 626 ends the open chain, which shows here as penDown falling back to false.
  view->HandleMessage(WM_COMMAND, 626, 0);
  EXPECT_FALSE(view->penDown);
}

// Items of the switches greyed while no drawing answered for them (the
// focus was elsewhere) are enabled again when the drawing answers.
TEST_F(Grid, GreyedSwitchItemsAreEnabledAgainWhenTheDrawingAnswers) {
  Open();
  const UINT ids[] = {601, 602, 603, 604, 606, 607, 609, 610, 629, 630, 631};
  HMENU menu = CreatePopupMenu();
  for (UINT id : ids) AppendMenu(menu, MF_STRING | MF_GRAYED, id, "x");
  for (int position = 0; position < static_cast<int>(std::size(ids)); ++position) {
    const UINT id = ids[position];
    // The enabler is given the item's position in the popup, the same position that GetMenuState
    // reads with MF_BYPOSITION.
    owl::TMenuItemEnabler item(menu, id, Hwnd(), position);
    view->HandleMessage(owl::WM_COMMAND_ENABLE, id, reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(GetMenuState(menu, static_cast<UINT>(position), MF_BYPOSITION) & MF_GRAYED, 0u) << id;
  }
  DestroyMenu(menu);
}

// gridCopy is filled by hand in place of the popup, and its dx of 0 is an unusable step. A wParam
// of 0 is taken as Cancel and leaves active at 0. A wParam of 1 is OK and returns 1: the copy
// becomes the grid, except that dx keeps its previous value of 5.
TEST_F(Grid, ThePopUpsOkKeepsTheOldStepForAnUnusableEntryAndCancelChangesNothing) {
  Open();
  view->gridCopy = doc->grid;
  view->gridCopy.dx = 0;
  view->gridCopy.dy = 2.5;
  view->gridCopy.active = 1;
  view->HandleMessage(UM_GRIDPARAMS_CLOSED, 0, 0);
  EXPECT_EQ(doc->grid.active, 0);
  EXPECT_EQ(view->HandleMessage(UM_GRIDPARAMS_CLOSED, 1, 0), 1);
  EXPECT_EQ(doc->grid.dx, 5);
  EXPECT_EQ(doc->grid.dy, 2.5);
  EXPECT_EQ(doc->grid.active, 1);
  EXPECT_TRUE(view->reRender);
}

TEST_F(Grid, ThePopUpEditsACopyThatOnlyOkHandsToTheDocument) {
  Open();
  // Finds the first PropertyFrame among the view's children, and returns nullptr once the popup
  // has closed.
  auto popup = [&]() -> PropertyFrame* {
    for (owl::TWindow* child : view->GetChildren())
      if (auto* frame = dynamic_cast<PropertyFrame*>(child)) return frame;
    return nullptr;
  };
  view->HandleMessage(WM_COMMAND, 755, 0);
  PropertyFrame* frame = popup();
  ASSERT_NE(frame, nullptr);
  char caption[64] = {};
  GetWindowText(frame->GetHandle(), caption, sizeof caption);
  EXPECT_STREQ(caption, "Nastavitev mreže");
  RECT placed{};
  GetWindowRect(frame->GetHandle(), &placed);
  EXPECT_LT(placed.bottom - placed.top, 2 * frame->FrameHeight())
      << "as high as its rows' list, not a default window";
  PropertyListBox* rows = frame->ListBox();
  ASSERT_EQ(rows->List()->Count(), 6);
  const double step = 12.5;
  const char yes = 1;
  rows->RowAt(4)->Rebind(&step);  // dx
  rows->RowAt(0)->Rebind(&yes);   // active
  EXPECT_EQ(doc->grid.dx, 5) << "the rows edit the working copy";
  // Cancel: nothing changes.
  frame->PostMessage(WM_COMMAND, PropertyFrame::kCancel);
  platform::ProcessPendingMessages();
  EXPECT_EQ(popup(), nullptr);
  EXPECT_EQ(doc->grid.dx, 5);
  EXPECT_EQ(doc->grid.active, 0);
  // OK: the copy becomes the grid, and the picture is rendered again.
  view->HandleMessage(WM_COMMAND, 755, 0);
  ASSERT_NE(popup(), nullptr);
  popup()->ListBox()->RowAt(4)->Rebind(&step);
  popup()->ListBox()->RowAt(0)->Rebind(&yes);
  popup()->ListBox()->RowAt(1)->Rebind(&yes);  // visible
  EXPECT_EQ(GreyDots(), 0);
  // Closing with OK is followed by processing the pending messages, so the copy reaches the
  // document. UpdateWindow then forces the paint, so GreyDots reads the newly rendered bitmap.
  popup()->ListBox()->CloseWithOk();
  platform::ProcessPendingMessages();
  UpdateWindow(Hwnd());
  EXPECT_EQ(doc->grid.dx, 12.5);
  EXPECT_EQ(doc->grid.active, 1);
  EXPECT_GT(GreyDots(), 0) << "the picture is rendered again with the grid";
}

}  // namespace
}  // namespace view_test
