/*
 * Tests two window-closing cases. A floating frame sizes itself around its tool-box panel, and the
 * panel destroys that frame from its own kill-focus handler, with the panel's deletion deferred
 * until pending messages run. A window drops key messages handed to it once its destruction has
 * begun. `panelDeleted` is set by the panel's destructor so the test can see when the deletion
 * happened.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/owl/application.h"
#include "platform/owl/frames/floating_frame.h"
#include "platform/owl/gadgets/gadget_window.h"
#include "platform/toolkit.h"

namespace {

bool panelDeleted = false;

// A flyout's panel: losing the focus closes its frame, inside its own
// handling of that message.
class TFloatingPanel : public owl::TToolBox {
 public:
  TFloatingPanel() : TToolBox(nullptr, 3, 1) {
    // Three exclusive button gadgets with commands 701 to 703.
    for (int id = 1; id <= 3; ++id) Insert(*new owl::TButtonGadget(nullptr, 0, 700 + id, owl::TButtonGadget::Exclusive, true));
  }
  ~TFloatingPanel() override { panelDeleted = true; }
  bool aliveAfterClose = false;

 private:
  // The frame's window is destroyed inside this handler, and `aliveAfterClose` records that the
  // panel object still exists at that point.
  void EvKillFocus(HWND) {
    GetParent()->Destroy();
    aliveAfterClose = !panelDeleted;  // still here: the dispatch is not over
  }
  DECLARE_RESPONSE_TABLE(TFloatingPanel);
};
DEFINE_RESPONSE_TABLE1(TFloatingPanel, owl::TToolBox)
  EV_WM_KILLFOCUS,
END_RESPONSE_TABLE;

TEST(FloatingFrame, AFlyoutShrinksToItsPanelAndGoesAfterTheDispatchThatClosedIt) {
  owl::TApplication app("vexaCAD");
  owl::TWindow other(nullptr, "other");
  other.Attr = {WS_VISIBLE, 0, 0, 0, 50, 50, 0};
  ASSERT_TRUE(other.Create());
  panelDeleted = false;
  auto* panel = new TFloatingPanel;
  auto* flyout = new owl::TFloatingFrame(nullptr, "", panel, true, 50, true);
  flyout->Attr.X = 300;
  flyout->Attr.Y = 200;
  ASSERT_TRUE(flyout->Create());
  RECT frame, area;
  GetWindowRect(flyout->GetHandle(), &frame);
  GetClientRect(flyout->GetHandle(), &area);
  const owl::TSize wanted = panel->GetDesiredSize();
  EXPECT_EQ(frame.left, 300);  // the whole frame's corner where it was put
  EXPECT_EQ(frame.top, 200);
  // The client area is exactly the panel's desired size, and the frame is a top-level window, not
  // a child.
  EXPECT_EQ(area.right, wanted.cx);
  EXPECT_EQ(area.bottom, wanted.cy);
  EXPECT_EQ(GetWindowLongPtr(flyout->GetHandle(), GWL_STYLE) & WS_CHILD, 0);
  // Its caption is half a normal one, drawn above the panel.
  RECT client;
  GetClientRect(flyout->GetHandle(), &client);
  // The window's height beyond its client area is half a normal caption height, so the frame adds
  // nothing below or beside the panel.
  EXPECT_EQ((frame.bottom - frame.top) - client.bottom, GetSystemMetrics(SM_CYCAPTION) / 2);

  SetFocus(panel->GetHandle());
  // Moving the focus away runs the panel's kill-focus handler at once, so the frame's window is
  // already gone before any message is processed.
  SetFocus(other.GetHandle());  // the click elsewhere
  EXPECT_TRUE(panel->aliveAfterClose);
  EXPECT_FALSE(IsWindow(flyout->GetHandle()));
  // The panel's deletion waits for pending messages, which is when `panelDeleted` turns true.
  platform::ProcessPendingMessages();
  EXPECT_TRUE(panelDeleted);
}

class TClosingWindow : public owl::TWindow {
 public:
  TClosingWindow() : TWindow(nullptr, "closing") { Attr = {WS_VISIBLE, 0, 0, 0, 50, 50, 0}; }
  std::vector<UINT> keys;

 private:
  void EvKeyDown(UINT key, UINT, UINT) { keys.push_back(key); }
  void EvDestroy() {
    // This Escape is handed to the window while it is being destroyed and never reaches EvKeyDown.
    HandleMessage(WM_KEYDOWN, VK_ESCAPE, 1);  // forwarded while going: dropped
    TWindow::EvDestroy();
  }
  DECLARE_RESPONSE_TABLE(TClosingWindow);
};
DEFINE_RESPONSE_TABLE1(TClosingWindow, owl::TWindow)
  EV_WM_KEYDOWN,
  EV_WM_DESTROY,
END_RESPONSE_TABLE;

TEST(FloatingFrame, KeysHandedToAWindowBeingDestroyedAreDropped) {
  TClosingWindow window;
  ASSERT_TRUE(window.Create());
  window.HandleMessage(WM_KEYDOWN, 'A', 1);
  window.Destroy();
  // After Destroy the key is dropped too, so only 'A', sent while the window lived, is recorded.
  window.HandleMessage(WM_KEYDOWN, 'B', 1);
  EXPECT_EQ(window.keys, std::vector<UINT>{'A'});
}

}  // namespace
