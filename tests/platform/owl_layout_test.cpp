/*
 * Checks that a layout window places its children by the constraints set through
 * SetChildLayoutMetrics before Create. It also checks that the placement is redone when the window
 * is resized. Helpers build sized child panels and read each child's rectangle in its parent's
 * client coordinates.
 */
#include <gtest/gtest.h>

#include "platform/owl/frames/layout_window.h"
#include "platform/toolkit.h"

namespace {

using namespace owl;

TWindow* MakePanel(TWindow* parent, int width, int height) {
  auto* panel = new TWindow(parent, "panel");
  // Only width and height are given; the position is left at zero for the layout to decide.
  panel->Attr = {WS_CHILD | WS_VISIBLE, 0, 0, 0, width, height, 0};
  return panel;
}

RECT RectIn(TWindow& window) {
  RECT r;
  GetWindowRect(window.GetHandle(), &r);
  // Only the top-left corner is mapped into the parent's client coordinates; width and height
  // carry over unchanged.
  POINT origin{r.left, r.top};
  ScreenToClient(GetParent(window.GetHandle()), &origin);
  return RECT{origin.x, origin.y, origin.x + r.right - r.left, origin.y + r.bottom - r.top};
}

// The left column of palettes: centred, stacked 3 apart from the top, the
// last one 3 above the bottom.
TEST(LayoutWindow, ChildrenFollowTheirConstraintsAndFollowTheWindowsSize) {
  TLayoutWindow column(nullptr, "column");
  column.Attr = {WS_VISIBLE, 0, 0, 0, 94, 400, 0};
  TWindow* first = MakePanel(&column, 60, 40);
  TWindow* second = MakePanel(&column, 80, 100);
  TWindow* last = MakePanel(&column, 90, 50);
  TLayoutMetrics m;
  m.X.Set(lmCenter, lmSameAs, lmParent, lmCenter);
  m.Y.Set(lmTop, lmBelow, lmParent, lmTop, 3);
  column.SetChildLayoutMetrics(*first, m);
  // The same metrics object is reused, so the centred X rule holds for all three panels and only Y
  // changes.
  m.Y.Set(lmTop, lmBelow, first, lmBottom, 3);
  column.SetChildLayoutMetrics(*second, m);
  m.Y.Set(lmBottom, lmAbove, lmParent, lmBottom, 3);
  column.SetChildLayoutMetrics(*last, m);
  ASSERT_TRUE(column.Create());
  const RECT a = RectIn(*first), b = RectIn(*second), c = RectIn(*last);
  // Centred in 94: (94 - 60) / 2 = 17, (94 - 80) / 2 = 7, (94 - 90) / 2 = 2.
  EXPECT_EQ(a.left, 17);
  EXPECT_EQ(a.top, 3);
  EXPECT_EQ(b.left, 7);
  // Below the first panel: 3 + 40 + 3 = 46.
  EXPECT_EQ(b.top, 46);
  EXPECT_EQ(c.left, 2);
  EXPECT_EQ(c.bottom, 397);
  EXPECT_EQ(b.right - b.left, 80);  // own size kept
  MoveWindow(column.GetHandle(), 0, 0, 94, 300, TRUE);
  // The bottom constraint follows the new height: 300 - 3.
  EXPECT_EQ(RectIn(*last).bottom, 297);
}

TEST(LayoutWindow, SizesCanBeAbsoluteOrAShareOfAnotherWindow) {
  TLayoutWindow frame(nullptr, "frame");
  frame.Attr = {WS_VISIBLE, 0, 0, 0, 200, 100, 0};
  TWindow* half = MakePanel(&frame, 10, 10);
  TLayoutMetrics m;
  m.X.Absolute(lmLeft, 5);
  m.Y.Absolute(lmTop, 6);
  m.Width.Set(lmWidth, lmPercentOf, lmParent, lmWidth, 50);
  m.Height.Absolute(lmHeight, 20);
  frame.SetChildLayoutMetrics(*half, m);
  ASSERT_TRUE(frame.Create());
  const RECT r = RectIn(*half);
  EXPECT_EQ(r.left, 5);
  EXPECT_EQ(r.top, 6);
  // 50 percent of the parent's 200.
  EXPECT_EQ(r.right - r.left, 100);
  EXPECT_EQ(r.bottom - r.top, 20);
}

}  // namespace
