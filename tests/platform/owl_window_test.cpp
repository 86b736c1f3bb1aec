/*
 * Tests owl::TWindow response tables: a derived table's own entries win, a declined entry falls
 * through to the base table, and WM_COMMAND is matched on its whole wParam. It also checks that
 * parents create and delete their children, that a delete-on-close pop-up is deleted only once,
 * that a frame keeps its client filling it, and that TApplication::Run idles between messages
 * until the main window closes. Each test creates its windows directly and checks results returned
 * by SendMessage, logs or IsWindow.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/owl/application.h"
#include "platform/owl/frame_window.h"
#include "platform/simulated_input.h"
#include "platform/toolkit.h"

namespace {

using owl::TPoint;
using owl::TWindow;

constexpr UINT CM_OPEN = 101;
constexpr UINT UM_ASK = WM_USER + 40;

class TBaseWindow : public TWindow {
 public:
  // The last field of Attr is the control id, as the child's GetDlgCtrlID check shows; the 200 by
  // 100 size applies to every base window here.
  TBaseWindow() : TWindow(nullptr, "base") { Attr = {WS_VISIBLE, 0, 0, 0, 200, 100, 0}; }
  std::vector<std::string> log;

 protected:
  void EvLButtonDown(UINT keys, const TPoint& point) {
    log.push_back("base down " + std::to_string(keys) + " " + std::to_string(point.x) + "," + std::to_string(point.y));
  }
  void CmOpen() { log.push_back("base open"); }
  // Returns 10 so a test can tell the base entry from the derived one, which returns 20.
  LRESULT UmAsk(WPARAM, LPARAM) { return 10; }

  DECLARE_RESPONSE_TABLE(TBaseWindow);
};

DEFINE_RESPONSE_TABLE1(TBaseWindow, TWindow)
  EV_WM_LBUTTONDOWN,
  EV_COMMAND(CM_OPEN, CmOpen),
  EV_MESSAGE(UM_ASK, UmAsk),
END_RESPONSE_TABLE;

class TDerivedWindow : public TBaseWindow {
 public:
  bool declineOpen = false;

 private:
  void CmOpen() {
    log.push_back("derived open");
    // Decline makes dispatch go on to the base table's CM_OPEN entry after this one has run.
    if (declineOpen) Decline();
  }
  LRESULT UmAsk(WPARAM, LPARAM) { return 20; }

  DECLARE_RESPONSE_TABLE(TDerivedWindow);
};

// Only CM_OPEN and UM_ASK are listed here, so WM_LBUTTONDOWN still reaches the base table's entry.
DEFINE_RESPONSE_TABLE1(TDerivedWindow, TBaseWindow)
  EV_COMMAND(CM_OPEN, CmOpen),
  EV_MESSAGE(UM_ASK, UmAsk),
END_RESPONSE_TABLE;

TEST(ResponseTables, OwnEntryWinsAndBaseEntriesStillServeTheRest) {
  TDerivedWindow window;
  ASSERT_TRUE(window.Create());
  EXPECT_EQ(window.SendMessage(UM_ASK), 20);
  window.SendMessage(WM_COMMAND, CM_OPEN);
  EXPECT_EQ(window.log, (std::vector<std::string>{"derived open"}));
  window.log.clear();
  window.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(7, 9));
  // The handler gets keys MK_LBUTTON, which is 1, and the point 7,9 unpacked from lParam.
  EXPECT_EQ(window.log, (std::vector<std::string>{"base down 1 7,9"}));
}

TEST(ResponseTables, ADecliningEntryPassesTheMessageOnToTheBase) {
  TDerivedWindow window;
  ASSERT_TRUE(window.Create());
  window.declineOpen = true;
  window.SendMessage(WM_COMMAND, CM_OPEN);
  EXPECT_EQ(window.log, (std::vector<std::string>{"derived open", "base open"}));
}

TEST(ResponseTables, ControlNotificationsAreKeyedByTheWholeWParam) {
  TDerivedWindow window;
  ASSERT_TRUE(window.Create());
  const LPARAM control = reinterpret_cast<LPARAM>(window.GetHandle());
  // Notification code 1 from a control makes a different wParam from CM_OPEN's, so no command
  // entry matches and nothing is logged.
  window.SendMessage(WM_COMMAND, MAKEWPARAM(CM_OPEN, 1), control);
  EXPECT_TRUE(window.log.empty());
}

TEST(ResponseTables, AnAcceleratorCommandReachesTheCommandEntryOfItsId) {
  TDerivedWindow window;
  ASSERT_TRUE(window.Create());
  // Code 1 with a zero lParam is an accelerator command; it still reaches the CM_OPEN entry.
  window.SendMessage(WM_COMMAND, MAKEWPARAM(CM_OPEN, 1), 0);
  EXPECT_EQ(window.log, (std::vector<std::string>{"derived open"}));
}

TEST(ResponseTables, UnhandledMessagesGetDefaultProcessing) {
  TBaseWindow window;
  ASSERT_TRUE(window.Create());
  // No table entry handles this message, so default processing returns the length of the title
  // "base", which is 4.
  EXPECT_EQ(window.SendMessage(WM_GETTEXTLENGTH), 4);
}

TEST(Windows, ChildrenAreCreatedWithTheParentAndDeletedByIt) {
  auto parent = std::make_unique<TBaseWindow>();
  // The child is made with new and given to its parent, which deletes it; Create on the parent
  // creates the child's window too.
  auto* child = new TWindow(parent.get(), "child");
  child->Attr = {WS_CHILD | WS_VISIBLE, 0, 5, 5, 20, 20, 7};
  ASSERT_TRUE(parent->Create());
  HWND childHandle = child->GetHandle();
  ASSERT_TRUE(IsWindow(childHandle));
  EXPECT_EQ(GetParent(childHandle), parent->GetHandle());
  EXPECT_EQ(GetDlgCtrlID(childHandle), 7);
  HWND parentHandle = parent->GetHandle();
  parent.reset();
  EXPECT_FALSE(IsWindow(parentHandle));
  EXPECT_FALSE(IsWindow(childHandle));
}

// Counts destructor calls, so a double delete shows as 2.
int popupsDeleted = 0;

class TSelfDeletingPopup : public TWindow {
 public:
  explicit TSelfDeletingPopup(TWindow* parent) : TWindow(parent, "popup") {
    Attr.Style = WS_POPUP;
    SetDeleteOnClose(true);
  }
  ~TSelfDeletingPopup() override { ++popupsDeleted; }
};

// While a message is handled, a pop-up closes (its deletion waits until
// the handling ends) and then its parent is deleted, taking it along, as
// a modal dialog does on its way out.
class TPopupHost : public TWindow {
 public:
  TPopupHost() : TWindow(nullptr, "host") { Attr.Style = WS_POPUP; }
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (msg != UM_ASK) return TWindow::WindowProc(msg, wParam, lParam);
    auto* parent = new TWindow(nullptr, "parent");
    parent->Attr.Style = WS_POPUP;
    auto* popup = new TSelfDeletingPopup(parent);
    if (!parent->Create()) return 0;
    // Destroying the pop-up window while a message is handled only schedules its deletion; the
    // parent's delete then deletes it at once.
    DestroyWindow(popup->GetHandle());
    delete parent;
    return 1;
  }
};

TEST(Windows, AClosedPopUpDeletedWithItsParentIsDeletedOnce) {
  popupsDeleted = 0;
  TPopupHost host;
  ASSERT_TRUE(host.Create());
  // The host returns 1 only once it has created the parent and gone through the destroy and the
  // delete.
  EXPECT_EQ(SendMessage(host.GetHandle(), UM_ASK, 0, 0), 1);
  // Pumping messages runs any deferred deletion, which must not delete the pop-up a second time.
  platform::ProcessPendingMessages();
  EXPECT_EQ(popupsDeleted, 1);
}

TEST(Windows, FrameKeepsItsClientFillingIt) {
  owl::TFrameWindow frame(nullptr, "frame", new TWindow(nullptr, "client"));
  frame.Attr.X = 0;
  frame.Attr.Y = 0;
  frame.Attr.W = 300;
  frame.Attr.H = 200;
  ASSERT_TRUE(frame.Create());
  MoveWindow(frame.GetHandle(), 0, 0, 320, 240, TRUE);
  RECT r;
  GetClientRect(frame.GetClientWindow()->GetHandle(), &r);
  // After the move, the client's size is the frame's new 320 by 240.
  EXPECT_EQ(r.right, 320);
  EXPECT_EQ(r.bottom, 240);
  SetFocus(frame.GetHandle());
  // Focus given to the frame passes on to its client.
  EXPECT_EQ(GetFocus(), frame.GetClientWindow()->GetHandle());
}

class TReluctantFrame : public owl::TFrameWindow {
 public:
  TReluctantFrame() : owl::TFrameWindow(nullptr, "reluctant") {}
  bool mayClose = false;
  // Refuses WM_CLOSE until a test sets mayClose.
  bool CanClose() override { return mayClose; }
};

class TTestApp : public owl::TApplication {
 public:
  TTestApp() : owl::TApplication("vexaCAD") {}
  std::vector<long> idleCounts;
  TReluctantFrame* frame = nullptr;

 protected:
  void InitMainWindow() override {
    auto window = std::make_unique<TReluctantFrame>();
    frame = window.get();
    SetMainWindow(std::move(window));
  }
  // The first idle posts a close that CanClose refuses; the second allows it and closes. Returning
  // false asks for no more idle calls until new messages arrive.
  bool IdleAction(long count) override {
    idleCounts.push_back(count);
    if (idleCounts.size() == 1) {
      GetMainWindow()->PostMessage(WM_CLOSE);  // refused
    } else if (idleCounts.size() == 2) {
      frame->mayClose = true;
      GetMainWindow()->PostMessage(WM_CLOSE);
    }
    return false;
  }
};

TEST(Application, RunsUntilTheMainWindowClosesAndIdlesBetween) {
  TTestApp app;
  EXPECT_EQ(app.Run(), 0);
  // Exactly two idle calls means the refused close kept the loop running, and the accepted one
  // ended it before any third idle.
  EXPECT_EQ(app.idleCounts.size(), 2u);
  EXPECT_EQ(app.idleCounts.front(), 0);
  // The main window object outlives the loop, but its handle is gone.
  EXPECT_EQ(app.GetMainWindow()->GetHandle(), nullptr);
}

TEST(Application, ClosingTheMainWindowThroughTheToolkitEndsTheLoop) {
  struct App : owl::TApplication {
    App() : owl::TApplication("vexaCAD") {}
    bool IdleAction(long count) override {
      // Closing through the toolkit's close box on the first idle must end Run with exit code 0.
      if (count == 0) platform::simulated::CloseBox(GetMainWindow()->GetHandle());
      return false;
    }
  } app;
  EXPECT_EQ(app.Run(), 0);
}

}  // namespace
