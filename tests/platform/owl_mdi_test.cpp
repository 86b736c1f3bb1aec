#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/owl/application.h"
#include "platform/owl/frames/mdi.h"
#include "platform/owl/gadgets/gadget_window.h"
#include "platform/owl/module.h"
#include "platform/simulated_input.h"
#include "platform/toolkit.h"

namespace {

using owl::TMDIChild;
using owl::TMDIClient;

std::vector<std::string> activations;

class TChild : public TMDIChild {
 public:
  TChild(TMDIClient& client, const char* name) : TMDIChild(client, name), name_(name) {}
  int presses = 0;  // left presses that reached the client area

 private:
  LRESULT Activate(WPARAM lost, LPARAM gained) {
    activations.push_back(name_ + (reinterpret_cast<HWND>(gained) == GetHandle() ? " on" : " off") +
                          (gained ? "" : " (none)"));
    (void)lost;
    Decline();  // the framework's handling runs too
    return 0;
  }
  LRESULT MinMax(WPARAM, LPARAM lParam) {
    auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
    info->ptMinTrackSize = POINT{200, 150};
    return 0;
  }
  LRESULT Press(WPARAM, LPARAM) {
    ++presses;
    Decline();
    return 0;
  }
  std::string name_;
  DECLARE_RESPONSE_TABLE(TChild);
};
DEFINE_RESPONSE_TABLE1(TChild, TMDIChild)
  EV_MESSAGE(WM_MDIACTIVATE, Activate),
  EV_MESSAGE(WM_GETMINMAXINFO, MinMax),
  EV_MESSAGE(WM_LBUTTONDOWN, Press),
END_RESPONSE_TABLE;

class Mdi : public testing::Test {
 protected:
  void SetUp() override {
    activations.clear();
    module_ = LoadLibrary("test_module.so");
    resources_ = std::make_unique<owl::TModule>("test_module", module_);
    client = new TMDIClient;
    auto owned = std::make_unique<owl::TDecoratedMDIFrame>("frame", 0, client, true);
    frame = owned.get();
    // Wholly on the offscreen screen (800 x 800, the toolkit's frame
    // margins beside): what lies off it does not show.
    frame->Attr.X = frame->Attr.Y = 0;
    frame->Attr.W = 780;
    frame->Attr.H = 580;
    frame->SetMenuDescr(owl::TMenuDescr(module_, 501, 1, 0, 0, 0, 1, 1));
    frame->SetModule(resources_.get());
    status = new owl::TStatusBar;
    frame->Insert(*status, owl::TDecoratedFrame::Bottom);
    app.SetMainWindow(std::move(owned));
    ASSERT_TRUE(frame->Create());
    frame->Show(SW_SHOW);
  }
  void TearDown() override {
    app.SetMainWindow(nullptr);
    platform::ProcessPendingMessages();
    FreeLibrary(module_);
  }

  TChild* Open(const char* name) {
    auto* child = new TChild(*client, name);
    EXPECT_TRUE(child->Create());
    return child;
  }
  RECT Rect(TMDIChild* child) {
    RECT r;
    GetWindowRect(child->GetHandle(), &r);
    POINT origin{0, 0};
    ClientToScreen(client->GetHandle(), &origin);
    return RECT{r.left - origin.x, r.top - origin.y, r.right - origin.x, r.bottom - origin.y};
  }

  HINSTANCE module_ = nullptr;
  std::unique_ptr<owl::TModule> resources_;
  owl::TApplication app{"vexaCAD"};
  owl::TDecoratedMDIFrame* frame = nullptr;
  TMDIClient* client = nullptr;
  owl::TStatusBar* status = nullptr;
};

TEST_F(Mdi, AnEmptyClientShowsTheWorkspaceColourUnlessTheProgramSetsOne) {
  const COLORREF workspace = GetSysColor(COLOR_APPWORKSPACE);
  EXPECT_EQ(workspace, RGB(128, 128, 128));  // the classic scheme's grey
  platform::ProcessPendingMessages();
  RECT area;
  GetClientRect(client->GetHandle(), &area);
  ASSERT_GT(area.right, 20);
  ASSERT_GT(area.bottom, 20);
  HDC dc = GetDC(client->GetHandle());
  EXPECT_EQ(GetPixel(dc, 10, 10), workspace);
  EXPECT_EQ(GetPixel(dc, area.right - 1, area.bottom - 1), workspace);
  client->SetBkgndColor(RGB(0, 64, 0));
  platform::ProcessPendingMessages();
  EXPECT_EQ(GetPixel(dc, 10, 10), RGB(0, 64, 0));
  ReleaseDC(client->GetHandle(), dc);
}

TEST_F(Mdi, ActivationTellsTheLosingChildFirstAndClosingTheLastTellsNoneIsActive) {
  TChild* a = Open("a");
  TChild* b = Open("b");
  EXPECT_EQ(client->GetActiveMDIChild(), b);
  client->ActivateChild(a);
  EXPECT_EQ(activations, (std::vector<std::string>{"a on", "a off", "b on", "b off", "a on"}));
  EXPECT_EQ(client->GetChildrenInOrder(), (std::vector<TMDIChild*>{a, b}));
  activations.clear();
  a->Destroy();  // b comes forward
  EXPECT_EQ(activations, (std::vector<std::string>{"a off", "b on"}));
  activations.clear();
  b->Destroy();
  EXPECT_EQ(activations, (std::vector<std::string>{"b off (none)"}));
  EXPECT_EQ(client->GetActiveMDIChild(), nullptr);
  platform::ProcessPendingMessages();  // the objects go after their dispatch
}

TEST_F(Mdi, TheFocusEnteringAnInactiveChildActivatesIt) {
  TChild* a = Open("a");
  auto* view = new owl::TWindow(a, "view");
  view->Attr = {WS_CHILD | WS_VISIBLE, 0, 0, 0, 50, 50, 0};
  view->Create();
  TChild* b = Open("b");
  EXPECT_EQ(client->GetActiveMDIChild(), b);
  SetFocus(view->GetHandle());  // a click in a's view
  EXPECT_EQ(client->GetActiveMDIChild(), a);
}

TEST_F(Mdi, CtrlF6ActivatesTheNextChildAndCtrlF4ClosesTheActiveOne) {
  namespace sim = platform::simulated;
  TChild* a = Open("a");
  TChild* b = Open("b");
  auto press = [&](const char* key) {
    HWND focus = GetFocus();
    sim::KeyPress(focus, "Control");
    sim::KeyPress(focus, key);
    sim::KeyRelease(focus, key);
    sim::KeyRelease(focus, "Control");
    platform::ProcessPendingMessages();
  };
  press("Ctrl+F6");
  EXPECT_EQ(client->GetActiveMDIChild(), a);
  press("Ctrl+F4");
  EXPECT_EQ(client->GetChildrenInOrder(), std::vector<TMDIChild*>{b});
}

TEST_F(Mdi, AClickInAChildOrOnItsCaptionActivatesIt) {
  namespace sim = platform::simulated;
  TChild* a = Open("a");
  TChild* b = Open("b");
  TChild* c = Open("c");
  client->TileChildren();
  platform::ProcessPendingMessages();
  sim::MousePress(a->GetHandle(), POINT{5, 5}, sim::Button::Left);
  sim::MouseRelease(a->GetHandle(), POINT{5, 5}, sim::Button::Left);
  platform::ProcessPendingMessages();
  EXPECT_EQ(client->GetActiveMDIChild(), a);
  const int caption = GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION);
  sim::MousePress(b->GetHandle(), POINT{5, 2 - caption}, sim::Button::Left);  // on its caption
  platform::ProcessPendingMessages();
  EXPECT_EQ(client->GetActiveMDIChild(), b);
  // The active child's caption has the active colour, the others not.
  EXPECT_EQ(sim::ShownPixel(b->GetHandle(), POINT{2, 1 - caption}), GetSysColor(COLOR_ACTIVECAPTION));
  EXPECT_EQ(sim::ShownPixel(c->GetHandle(), POINT{2, 1 - caption}), GetSysColor(COLOR_INACTIVECAPTION));
}

TEST_F(Mdi, TheCloseBoxOfAChildsCaptionClosesIt) {
  namespace sim = platform::simulated;
  TChild* a = Open("a");
  TChild* b = Open("b");
  client->TileChildren();
  platform::ProcessPendingMessages();
  RECT client;
  GetClientRect(b->GetHandle(), &client);
  const int caption = GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION);
  const POINT box{client.right - caption / 2, caption / 2 - caption};
  EXPECT_EQ(sim::ShownPixel(b->GetHandle(), POINT{box.x, 3 - caption}), GetSysColor(COLOR_BTNFACE));
  sim::MousePress(b->GetHandle(), box, sim::Button::Left);
  sim::MouseRelease(b->GetHandle(), box, sim::Button::Left);
  platform::ProcessPendingMessages();
  EXPECT_EQ(this->client->GetChildrenInOrder(), std::vector<TMDIChild*>{a});
}

TEST_F(Mdi, AMaximisedActiveChildLendsItsTitleToTheFrame) {
  auto title = [&] {
    char text[100] = {};
    GetWindowText(frame->GetHandle(), text, sizeof text);
    return std::string(text);
  };
  auto* a = new TChild(*client, "Risba1");
  a->Attr.Style |= WS_MAXIMIZE;
  ASSERT_TRUE(a->Create());
  EXPECT_EQ(title(), "frame - [Risba1]");
  a->SetCaption("Hiša.dft");
  EXPECT_EQ(title(), "frame - [Hiša.dft]");
  client->TileChildren();  // no longer maximised
  EXPECT_EQ(title(), "frame");
  EXPECT_STREQ(frame->GetCaption().c_str(), "frame");
}

// A document's title reaches the frame of the view's window: the child
// shows it (its own caption is empty), the maximised child lends it on.
TEST_F(Mdi, ADocumentTitleShowsOnTheChildFrameOfItsView) {
  auto text = [](owl::TWindow* window) {
    char buffer[100] = {};
    GetWindowText(window->GetHandle(), buffer, sizeof buffer);
    return std::string(buffer);
  };
  auto* view = new owl::TWindow(nullptr, nullptr);
  auto* child = new TMDIChild(*client, nullptr, view);
  child->Attr.Style |= WS_MAXIMIZE;
  EXPECT_TRUE(view->SetDocTitle("Risba", 0));  // before the windows exist
  ASSERT_TRUE(child->Create());
  EXPECT_EQ(text(child), "Risba");
  EXPECT_EQ(text(frame), "frame - [Risba]");
  EXPECT_TRUE(view->SetDocTitle("risba1.DFT", 0));
  EXPECT_EQ(text(child), "risba1.DFT");
  EXPECT_EQ(text(frame), "frame - [risba1.DFT]");
  view->SetDocTitle("risba1.DFT", 2);
  EXPECT_EQ(text(child), "risba1.DFT:2");
  view->SetDocTitle(nullptr, -1);
  EXPECT_EQ(text(child), "");
  EXPECT_STREQ(child->GetCaption().c_str(), "");
  // A window outside any frame shows no title.
  owl::TWindow alone(nullptr, nullptr);
  EXPECT_FALSE(alone.SetDocTitle("x", 0));
}

// The focus given to the frame goes on to its client, from the MDI client
// to the active child and from there to the child's own client window.
TEST_F(Mdi, TheFramesFocusGoesToTheActiveChildsClientWindow) {
  struct Watched : owl::TWindow {
    Watched() : owl::TWindow(nullptr, nullptr) {}
    HWND lost = nullptr;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
      if (msg == WM_SETFOCUS) lost = reinterpret_cast<HWND>(wParam);
      return owl::TWindow::WindowProc(msg, wParam, lParam);
    }
  };
  auto* view = new Watched;
  auto* child = new TMDIChild(*client, "a", view);
  ASSERT_TRUE(child->Create());
  TChild* other = Open("b");
  SetFocus(other->GetHandle());
  ASSERT_EQ(client->GetActiveMDIChild(), other);
  client->ActivateChild(child);
  EXPECT_EQ(GetFocus(), view->GetHandle());
  EXPECT_EQ(view->lost, child->GetHandle());  // the frame handed it on
  SetFocus(nullptr);
  SetFocus(frame->GetHandle());
  EXPECT_EQ(GetFocus(), view->GetHandle());
  EXPECT_EQ(view->lost, child->GetHandle());
}

TEST_F(Mdi, DraggingAChildsCaptionMovesItInsideTheClient) {
  namespace sim = platform::simulated;
  TChild* a = Open("a");
  Open("b");
  client->TileChildren();
  platform::ProcessPendingMessages();
  const RECT before = Rect(a);
  const int caption = GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION);
  const POINT grip{30, 5 - caption};
  sim::MousePress(a->GetHandle(), grip, sim::Button::Left);
  platform::ProcessPendingMessages();
  sim::MouseMove(a->GetHandle(), POINT{grip.x + 40, grip.y + 25}, MK_LBUTTON);
  platform::ProcessPendingMessages();
  sim::MouseRelease(a->GetHandle(), POINT{grip.x + 40, grip.y + 25}, sim::Button::Left);
  platform::ProcessPendingMessages();
  const RECT after = Rect(a);
  EXPECT_EQ(after.left, before.left + 40);
  EXPECT_EQ(after.top, before.top + 25);
  EXPECT_EQ(after.right - after.left, before.right - before.left);
  EXPECT_EQ(GetCapture(), nullptr);
}

// A click on the caption ends the drag it began: the child stays where it
// is when the mouse moves on. A double click maximises and restores it.
TEST_F(Mdi, AClickOnAChildsCaptionLeavesItAndADoubleClickMaximisesIt) {
  namespace sim = platform::simulated;
  TChild* a = Open("a");
  Open("b");
  client->TileChildren();
  platform::ProcessPendingMessages();
  const RECT before = Rect(a);
  const int caption = GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION);
  const POINT grip{30, 5 - caption};
  // The release comes before the press is handled, as from a quick click.
  sim::MousePress(a->GetHandle(), grip, sim::Button::Left);
  sim::MouseRelease(a->GetHandle(), grip, sim::Button::Left);
  platform::ProcessPendingMessages();
  EXPECT_EQ(GetCapture(), nullptr);
  sim::MouseMove(a->GetHandle(), POINT{grip.x + 40, 40});
  platform::ProcessPendingMessages();
  EXPECT_EQ(Rect(a).left, before.left);
  EXPECT_EQ(Rect(a).top, before.top);
  sim::MouseDoubleClick(a->GetHandle(), grip, sim::Button::Left);
  sim::MouseRelease(a->GetHandle(), grip, sim::Button::Left);
  platform::ProcessPendingMessages();
  EXPECT_TRUE(a->IsMaximized());
  client->RestoreChild(*a);
  EXPECT_FALSE(a->IsMaximized());
  // Closing a maximised active child hands the state on to the next one.
  client->MaximizeChild(*a);
  a->Destroy();
  platform::ProcessPendingMessages();
  TMDIChild* next = client->GetActiveMDIChild();
  ASSERT_NE(next, nullptr);
  EXPECT_TRUE(next->IsMaximized());
}

// The ids of the commands at the top level of the frame's menu bar.
std::vector<UINT> BarCommands(HWND frame) {
  HMENU bar = GetMenu(frame);
  std::vector<UINT> ids;
  for (int i = 0; i < GetMenuItemCount(bar); ++i) {
    if (!GetSubMenu(bar, i)) ids.push_back(GetMenuItemID(bar, i));
  }
  return ids;
}

TEST_F(Mdi, CaptionBoxesMaximiseMinimiseAndRestoreChildrenAndIconsLineUpAtTheBottom) {
  namespace sim = platform::simulated;
  TChild* a = Open("a");
  TChild* b = Open("b");
  client->TileChildren();
  platform::ProcessPendingMessages();
  const RECT tiledA = Rect(a), tiledB = Rect(b);
  RECT area;
  GetClientRect(client->GetHandle(), &area);
  const int caption = GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION);
  // The boxes from the right: close, maximise, minimise.
  auto box = [&](TChild* child, int index) {
    RECT inside;
    GetClientRect(child->GetHandle(), &inside);
    const int size = caption - 4;
    return POINT{inside.right - 2 - index * (size + 2) - size / 2, caption / 2 - caption};
  };
  auto click = [&](TChild* child, POINT point) {
    sim::MousePress(child->GetHandle(), point, sim::Button::Left);
    sim::MouseRelease(child->GetHandle(), point, sim::Button::Left);
    platform::ProcessPendingMessages();
  };
  click(b, box(b, 1));
  EXPECT_TRUE(b->IsMaximized());
  EXPECT_EQ(Rect(b).top, -caption);  // the caption out of sight
  EXPECT_EQ(Rect(b).bottom, area.bottom);
  // Its boxes sit on the frame's menu bar; the restore box there brings it back.
  EXPECT_EQ(BarCommands(frame->GetHandle()), (std::vector<UINT>{SC_MINIMIZE, SC_RESTORE, SC_CLOSE}));
  HMENU bar = GetMenu(frame->GetHandle());
  ASSERT_TRUE(platform::ChooseMenuItem(frame->GetHandle(), bar, GetMenuItemCount(bar) - 2));
  platform::ProcessPendingMessages();
  EXPECT_FALSE(b->IsMaximized());
  EXPECT_EQ(Rect(b).top, tiledB.top);
  EXPECT_EQ(Rect(b).right, tiledB.right);
  EXPECT_TRUE(BarCommands(frame->GetHandle()).empty());
  // Minimised children are captions in a row along the client's bottom, in
  // the order they were opened; the next child takes over activation.
  click(b, box(b, 2));
  EXPECT_TRUE(b->IsMinimized());
  EXPECT_EQ(client->GetActiveMDIChild(), a);
  a->SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0);
  const RECT iconA = Rect(a), iconB = Rect(b);
  EXPECT_EQ(iconA.left, 0);
  EXPECT_EQ(iconA.bottom, area.bottom);
  EXPECT_EQ(iconA.bottom - iconA.top, caption);
  EXPECT_EQ(iconB.left, iconA.right);
  EXPECT_EQ(iconB.top, iconA.top);
  // Restoring an icon brings back its place; the icons close ranks.
  client->SendMessage(WM_MDIRESTORE, reinterpret_cast<WPARAM>(a->GetHandle()));
  EXPECT_EQ(Rect(a).left, tiledA.left);
  EXPECT_EQ(Rect(a).bottom, tiledA.bottom);
  EXPECT_EQ(Rect(b).left, 0);
  // A maximised active child hands its state on to the child activated next.
  client->SendMessage(WM_MDIRESTORE, reinterpret_cast<WPARAM>(b->GetHandle()));
  client->SendMessage(WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(a->GetHandle()));
  EXPECT_TRUE(a->IsMaximized());
  client->ActivateChild(b);
  EXPECT_TRUE(b->IsMaximized());
  EXPECT_FALSE(a->IsMaximized());
  EXPECT_EQ(Rect(a).left, tiledA.left);
}

// Only the active child is maximised: one made maximised over another
// maximised child takes the state alone, the other goes back to its place.
TEST_F(Mdi, AChildMadeMaximisedOverAMaximisedOneTakesTheStateAlone) {
  auto openMaximised = [this](const char* name) {
    auto* child = new TChild(*client, name);
    child->Attr.X = 10;
    child->Attr.Y = 20;
    child->Attr.Style |= WS_MAXIMIZE;
    EXPECT_TRUE(child->Create());
    return child;
  };
  TChild* a = openMaximised("a");
  EXPECT_TRUE(a->IsMaximized());
  TChild* b = openMaximised("b");
  platform::ProcessPendingMessages();
  EXPECT_EQ(client->GetActiveMDIChild(), b);
  EXPECT_TRUE(b->IsMaximized());
  EXPECT_FALSE(a->IsMaximized());
  EXPECT_EQ(Rect(a).left, 10);
  EXPECT_EQ(Rect(a).top, 20);
  client->RestoreChild(*b);
  EXPECT_FALSE(a->IsMaximized());
  EXPECT_FALSE(b->IsMaximized());
}

TEST_F(Mdi, DraggingAChildsBorderResizesItNoSmallerThanItAllows) {
  namespace sim = platform::simulated;
  TChild* a = Open("a");
  Open("b");
  client->CascadeChildren();
  client->ActivateChild(a);
  platform::ProcessPendingMessages();
  const RECT before = Rect(a);
  const int caption = GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION);
  RECT inside;
  GetClientRect(a->GetHandle(), &inside);
  // The top-right corner of the caption is the border's corner.
  const POINT corner{inside.right - 1, 1 - caption};
  RECT whole;
  GetWindowRect(a->GetHandle(), &whole);
  EXPECT_EQ(a->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(whole.right - 1, whole.top + 1)), HTTOPRIGHT);
  sim::MousePress(a->GetHandle(), corner, sim::Button::Left);
  platform::ProcessPendingMessages();
  sim::MouseMove(a->GetHandle(), POINT{corner.x + 30, corner.y + 20}, MK_LBUTTON);
  platform::ProcessPendingMessages();
  EXPECT_EQ(Rect(a).right, before.right + 30);
  EXPECT_EQ(Rect(a).top, before.top + 20);
  EXPECT_EQ(Rect(a).left, before.left);
  EXPECT_EQ(Rect(a).bottom, before.bottom);
  // Far past the minimum: the child stops at 200 x 150.
  sim::MouseMove(a->GetHandle(), POINT{corner.x - 2000, corner.y + 2000}, MK_LBUTTON);
  platform::ProcessPendingMessages();
  sim::MouseRelease(a->GetHandle(), POINT{corner.x - 2000, corner.y + 2000}, sim::Button::Left);
  platform::ProcessPendingMessages();
  EXPECT_EQ(Rect(a).right - Rect(a).left, 200);
  EXPECT_EQ(Rect(a).bottom - Rect(a).top, 150);
  EXPECT_EQ(Rect(a).bottom, before.bottom);
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(Mdi, ThePressThatStartsAResizeFromTheBottomRightCornerNeverReachesTheClientArea) {
  namespace sim = platform::simulated;
  TChild* a = Open("a");
  client->CascadeChildren();
  platform::ProcessPendingMessages();
  const RECT before = Rect(a);
  RECT inside;
  GetClientRect(a->GetHandle(), &inside);
  const POINT corner{inside.right - 1, inside.bottom - 1};
  sim::MousePress(a->GetHandle(), corner, sim::Button::Left);
  platform::ProcessPendingMessages();
  EXPECT_EQ(GetCapture(), a->GetHandle());
  sim::MouseMove(a->GetHandle(), POINT{corner.x + 15, corner.y + 10}, MK_LBUTTON);
  platform::ProcessPendingMessages();
  sim::MouseRelease(a->GetHandle(), POINT{corner.x + 15, corner.y + 10}, sim::Button::Left);
  platform::ProcessPendingMessages();
  EXPECT_EQ(Rect(a).right, before.right + 15);
  EXPECT_EQ(Rect(a).bottom, before.bottom + 10);
  EXPECT_EQ(Rect(a).left, before.left);
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(a->presses, 0);
  // Inside the band the press is the client's as before.
  sim::MousePress(a->GetHandle(), POINT{inside.right / 2, inside.bottom / 2}, sim::Button::Left);
  platform::ProcessPendingMessages();
  EXPECT_EQ(a->presses, 1);
}

TEST_F(Mdi, ExitClosesTheMainWindow) {
  frame->SendMessage(WM_COMMAND, owl::CM_EXIT, 0);
  platform::ProcessPendingMessages();
  EXPECT_EQ(frame->GetHandle(), nullptr);
  // The main window's end posted the quit; a loop takes it.
  EXPECT_EQ(platform::RunMessageLoop(nullptr, nullptr), 0);
}

TEST_F(Mdi, TileAndCascadeShareTheClientAndKeepTheMinimumSize) {
  TChild* a = Open("a");
  TChild* b = Open("b");
  TChild* c = Open("c");
  RECT area;
  GetClientRect(client->GetHandle(), &area);
  client->SendMessage(WM_COMMAND, owl::CM_TILECHILDREN, 0);
  // Two columns: c and b on the left (c is active, first in order), a on the right.
  const RECT left = Rect(c), lower = Rect(b), right = Rect(a);
  EXPECT_EQ(left.left, 0);
  EXPECT_EQ(left.top, 0);
  EXPECT_EQ(lower.top, left.bottom);
  EXPECT_EQ(right.left, left.right);
  EXPECT_EQ(right.bottom - right.top, area.bottom);
  EXPECT_EQ(right.right, area.right);
  client->SendMessage(WM_COMMAND, owl::CM_CASCADECHILDREN, 0);
  const RECT first = Rect(a), second = Rect(b), top = Rect(c);
  EXPECT_EQ(first.left, 0);
  EXPECT_GT(second.left, first.left);
  EXPECT_GT(top.top, second.top);  // the active child is on top, last step
  EXPECT_GE(top.right - top.left, 200);
  EXPECT_GE(top.bottom - top.top, 150);
}

TEST_F(Mdi, TheActiveChildsMenuJoinsTheFramesAndLeavesWithIt) {
  TChild* a = Open("a");
  a->SetMenuDescr(owl::TMenuDescr(module_, 601, 0, 0, 3));
  client->ActivateChild(Open("b"));
  EXPECT_EQ(GetMenuItemCount(GetMenu(frame->GetHandle())), 3);
  client->ActivateChild(a);
  EXPECT_EQ(GetMenuItemCount(GetMenu(frame->GetHandle())), 6);
  client->CloseChildren();
  EXPECT_EQ(GetMenuItemCount(GetMenu(frame->GetHandle())), 3);
}

// The window menu's items below its own commands: label and state of each.
std::vector<std::string> ListedChildren(HWND frame) {
  HMENU bar = GetMenu(frame);
  HMENU menu = GetSubMenu(bar, GetMenuItemCount(bar) - 2);  // "&Okno"
  std::vector<std::string> listed;
  for (int i = 2; i < GetMenuItemCount(menu); ++i) {
    char label[64] = {};
    GetMenuString(menu, static_cast<UINT>(i), label, sizeof label, MF_BYPOSITION);
    const UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
    const UINT id = GetMenuItemID(menu, i);
    listed.push_back((state & MF_SEPARATOR) ? "--"
                                            : std::string(label) + ((state & MF_CHECKED) ? " *" : "") + " " +
                                                  std::to_string(id - owl::IDW_FIRSTMDICHILD));
  }
  return listed;
}

TEST_F(Mdi, TheWindowMenuListsTheOpenChildrenAndActivatesTheChosenOne) {
  EXPECT_TRUE(ListedChildren(frame->GetHandle()).empty());
  TChild* a = Open("a");
  a->SetMenuDescr(owl::TMenuDescr(module_, 601, 0, 0, 3));
  Open("b");
  TChild* c = Open("c");
  EXPECT_EQ(ListedChildren(frame->GetHandle()), (std::vector<std::string>{"--", "&1 a 0", "&2 b 1", "&3 c * 2"}));
  // Choosing "1 a" activates a; its menu joins the frame's and the list follows into it.
  HMENU bar = GetMenu(frame->GetHandle());
  HMENU menu = GetSubMenu(bar, GetMenuItemCount(bar) - 2);
  platform::OpenMenuPopup(frame->GetHandle(), menu, GetMenuItemCount(bar) - 2, true);
  EXPECT_TRUE(GetMenuState(menu, 3, MF_BYPOSITION) != static_cast<UINT>(-1));
  EXPECT_FALSE(GetMenuState(menu, 3, MF_BYPOSITION) & MF_GRAYED);
  ASSERT_TRUE(platform::ChooseMenuItem(frame->GetHandle(), menu, 3));
  platform::ProcessPendingMessages();
  EXPECT_EQ(client->GetActiveMDIChild(), a);
  EXPECT_EQ(GetMenuItemCount(GetMenu(frame->GetHandle())), 6);
  EXPECT_EQ(ListedChildren(frame->GetHandle()), (std::vector<std::string>{"--", "&1 a * 0", "&2 b 1", "&3 c 2"}));
  // A closed child leaves the list, the others move up; a new title shows.
  c->SetCaption("Hiša");
  EXPECT_EQ(ListedChildren(frame->GetHandle())[3], "&3 Hiša 2");
  a->Destroy();
  EXPECT_EQ(ListedChildren(frame->GetHandle()), (std::vector<std::string>{"--", "&1 b 0", "&2 Hiša * 1"}));
  client->CloseChildren();
  EXPECT_TRUE(ListedChildren(frame->GetHandle()).empty());
}

// Nine children are numbered, the active one always among them; the rest
// are reached through a list of them all.
TEST_F(Mdi, TheWindowMenuNumbersNineChildrenAndListsTheRestOnRequest) {
  std::vector<TChild*> children;
  for (int i = 1; i <= 11; ++i) children.push_back(Open(("c" + std::to_string(i)).c_str()));
  std::vector<std::string> listed = ListedChildren(frame->GetHandle());
  ASSERT_EQ(listed.size(), 11u);  // the separator, nine children, the list
  EXPECT_EQ(listed[1], "&1 c1 0");
  EXPECT_EQ(listed[8], "&8 c8 7");
  EXPECT_EQ(listed[9], "&9 c11 * 8");
  EXPECT_EQ(listed[10], "&Več oken... 9");
  // The list offers them all with the active one chosen; Up and Enter pick c10.
  HMENU bar = GetMenu(frame->GetHandle());
  HMENU menu = GetSubMenu(bar, GetMenuItemCount(bar) - 2);
  const HWND frameHandle = frame->GetHandle();
  platform::simulated::KeyPress(frameHandle, "Up", "", false, platform::simulated::Delivery::Pending);
  platform::simulated::KeyRelease(frameHandle, "Up", platform::simulated::Delivery::Pending);
  platform::simulated::KeyPress(frameHandle, "Return", "\r", false, platform::simulated::Delivery::Pending);
  platform::simulated::KeyRelease(frameHandle, "Return", platform::simulated::Delivery::Pending);
  ASSERT_TRUE(platform::ChooseMenuItem(frameHandle, menu, GetMenuItemCount(menu) - 1));
  platform::ProcessPendingMessages();
  EXPECT_EQ(client->GetActiveMDIChild(), children[9]);
  EXPECT_TRUE(IsWindowEnabled(frameHandle));
  EXPECT_EQ(ListedChildren(frameHandle)[9], "&9 c10 * 8");
  // With nine children or fewer there is no list to ask for.
  children[0]->Destroy();
  children[1]->Destroy();
  listed = ListedChildren(frameHandle);
  EXPECT_EQ(listed.size(), 10u);
  EXPECT_EQ(listed.back(), "&9 c11 8");
}

TEST_F(Mdi, TheStatusBarShowsTheHintOfTheHighlightedItemUntilTheMenuCloses) {
  HMENU file = GetSubMenu(GetMenu(frame->GetHandle()), 0);
  platform::OpenMenuPopup(frame->GetHandle(), file, 0, true);
  platform::HighlightMenuItem(frame->GetHandle(), file, 1);  // 24332: no string, no hint
  EXPECT_EQ(status->GetHintText(), nullptr);
  HMENU help = GetSubMenu(GetMenu(frame->GetHandle()), 2);
  platform::HighlightMenuItem(frame->GetHandle(), help, 0);  // 103 has no string either
  EXPECT_EQ(status->GetHintText(), nullptr);
  // A string whose id is the command's: 32503 stands in for a command id.
  AppendMenu(file, MF_STRING, 32503, "x");
  platform::HighlightMenuItem(frame->GetHandle(), file, 4);
  ASSERT_NE(status->GetHintText(), nullptr);
  EXPECT_STREQ(status->GetHintText(), "Risba");
  platform::CloseMenu(frame->GetHandle());
  EXPECT_EQ(status->GetHintText(), nullptr);
  platform::HighlightMenuItem(frame->GetHandle(), file, 4);
  frame->HandleMessage(WM_MENUSELECT, 0, 0xFFFF);  // the older form of "closed"
  EXPECT_EQ(status->GetHintText(), nullptr);
}

TEST_F(Mdi, WindowsLoadFromTheModuleOfTheirNearestAncestorThatHasOne) {
  TChild* a = Open("a");
  EXPECT_EQ(a->GetModule(), resources_.get());
  EXPECT_EQ(a->GetModule()->LoadString(151), "Napaka");
  owl::TWindow loose;
  EXPECT_EQ(loose.GetModule(), &owl::TModule::Program());
  owl::TModule library("test_module.so", true);
  ASSERT_TRUE(library.IsLoaded());
  EXPECT_EQ(library.LoadString(32503), "Risba");
  owl::TModule missing("no_such_module.so", true);
  EXPECT_FALSE(missing.IsLoaded());
}

TEST_F(Mdi, FramesHandTheirIconsToTheWindowSystem) {
  HINSTANCE language = LoadLibrary("vexacad.SLV");
  ASSERT_NE(language, nullptr);
  ASSERT_TRUE(frame->SetIcon(language, 501));
  ASSERT_TRUE(frame->SetIconSm(language, 501));
  // The window holds them: setting another gives the previous back.
  HICON big = frame->GetIcon();
  EXPECT_EQ(frame->SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big)), reinterpret_cast<LRESULT>(big));
  EXPECT_EQ(frame->SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(frame->GetIconSm())),
            reinterpret_cast<LRESULT>(frame->GetIconSm()));
  EXPECT_FALSE(frame->SetIcon(language, 9999));  // no such icon: none shown
  EXPECT_EQ(frame->SendMessage(WM_SETICON, ICON_BIG, 0), 0);
  FreeLibrary(language);
}

TEST(MdiFrame, AMenuGivenByIdComesFromTheFramesModule) {
  owl::TModule module("test_module.so", true);
  owl::TApplication app("vexaCAD");
  auto owned = std::make_unique<owl::TDecoratedMDIFrame>("frame", 501, new TMDIClient, false, &module);
  owl::TDecoratedMDIFrame* frame = owned.get();
  app.SetMainWindow(std::move(owned));
  ASSERT_TRUE(frame->Create());
  EXPECT_EQ(GetMenuItemCount(GetMenu(frame->GetHandle())), 3);
  EXPECT_EQ(frame->GetModule(), &module);
  app.SetMainWindow(nullptr);
}

TEST_F(Mdi, DecorationsTakeTheirEdgeAndTheClientTheRest) {
  RECT frameArea, bar, rest;
  GetClientRect(frame->GetHandle(), &frameArea);
  GetWindowRect(status->GetHandle(), &bar);
  GetClientRect(client->GetHandle(), &rest);
  EXPECT_GT(bar.bottom - bar.top, 0);
  EXPECT_EQ(rest.bottom + (bar.bottom - bar.top), frameArea.bottom);
  EXPECT_EQ(rest.right, frameArea.right);
}

// The children of a window from the top of the stacking order down.
std::vector<HWND> TopDown(HWND parent) {
  std::vector<HWND> order;
  for (HWND h = GetWindow(parent, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) order.push_back(h);
  return order;
}

POINT Mapped(HWND from, HWND to, POINT p) {
  ClientToScreen(from, &p);
  ScreenToClient(to, &p);
  return p;
}

TEST_F(Mdi, TheActiveChildComesToTheTopTakesClicksInTheOverlapAndPaintsOverTheOther) {
  namespace sim = platform::simulated;
  TChild* a = Open("a");
  TChild* b = Open("b");
  client->CascadeChildren();  // b, active, one step lower and on top of a
  platform::ProcessPendingMessages();
  EXPECT_EQ(TopDown(client->GetHandle()), (std::vector<HWND>{b->GetHandle(), a->GetHandle()}));
  // A point of the client window where b's caption lies over a's client area.
  const RECT back = Rect(a), front = Rect(b);
  const POINT over{front.left + 20, front.top + 2};
  ASSERT_GT(over.y, back.top + GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME));
  auto inChild = [&](TChild* child) {
    return sim::ShownPixel(child->GetHandle(), Mapped(client->GetHandle(), child->GetHandle(), over));
  };
  ASSERT_NE(inChild(a), inChild(b));
  EXPECT_EQ(sim::ShownPixel(client->GetHandle(), over), inChild(b));

  client->ActivateChild(a);
  platform::ProcessPendingMessages();
  EXPECT_EQ(TopDown(client->GetHandle()), (std::vector<HWND>{a->GetHandle(), b->GetHandle()}));
  EXPECT_EQ(sim::ShownPixel(client->GetHandle(), over), inChild(a));
  sim::MousePressOver(client->GetHandle(), over, sim::Button::Left);
  sim::MouseRelease(a->GetHandle(), POINT{0, 0}, sim::Button::Left);
  platform::ProcessPendingMessages();
  EXPECT_EQ(a->presses, 1);
  EXPECT_EQ(b->presses, 0);
  EXPECT_EQ(client->GetActiveMDIChild(), a);

  // Cascading again keeps the active child on top, now at the last step.
  client->CascadeChildren();
  platform::ProcessPendingMessages();
  EXPECT_EQ(TopDown(client->GetHandle()), (std::vector<HWND>{a->GetHandle(), b->GetHandle()}));
  EXPECT_GT(Rect(a).top, Rect(b).top);
}

TEST_F(Mdi, SetWindowPosReordersSiblingsAndGetWindowWalksThemBothWays) {
  TChild* a = Open("a");
  TChild* b = Open("b");
  TChild* c = Open("c");
  const HWND ha = a->GetHandle(), hb = b->GetHandle(), hc = c->GetHandle();
  struct Case {
    HWND window;
    HWND insertAfter;
    std::vector<HWND> topDown;
  };
  const Case cases[] = {
      {nullptr, nullptr, {hc, hb, ha}},  // as opened: the last one on top
      {hc, HWND_BOTTOM, {hb, ha, hc}},
      {hb, ha, {ha, hb, hc}},  // just below a
      {hc, HWND_TOP, {hc, ha, hb}},
      {ha, hb, {hc, hb, ha}},
      {hb, hb, {hc, hb, ha}},  // below itself: no change
  };
  for (const Case& test : cases) {
    if (test.window) {
      EXPECT_TRUE(SetWindowPos(test.window, test.insertAfter, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE));
    }
    const std::vector<HWND> order = TopDown(client->GetHandle());
    EXPECT_EQ(order, test.topDown);
    std::vector<HWND> bottomUp;
    for (HWND h = GetWindow(hb, GW_HWNDLAST); h; h = GetWindow(h, GW_HWNDPREV)) bottomUp.push_back(h);
    EXPECT_EQ(bottomUp, std::vector<HWND>(order.rbegin(), order.rend()));
    EXPECT_EQ(GetWindow(ha, GW_HWNDFIRST), order.front());
  }
  // Not a sibling: refused, nothing changes.
  EXPECT_FALSE(SetWindowPos(ha, client->GetHandle(), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE));
  EXPECT_EQ(TopDown(client->GetHandle()), (std::vector<HWND>{hc, hb, ha}));
  // Moving and sizing without reordering; hiding and showing.
  // The rectangle is the whole child's, its caption included.
  EXPECT_TRUE(SetWindowPos(hb, HWND_TOP, 7, 9, 300, 200, SWP_NOZORDER));
  RECT r, whole;
  GetClientRect(hb, &r);
  GetWindowRect(hb, &whole);
  const int caption = (whole.bottom - whole.top) - r.bottom;
  EXPECT_GT(caption, 0);
  EXPECT_EQ(r.right, 300);
  EXPECT_EQ(whole.bottom - whole.top, 200);
  const POINT origin = Mapped(hb, client->GetHandle(), POINT{0, 0});
  EXPECT_EQ(origin.x, 7);
  EXPECT_EQ(origin.y, 9 + caption);
  EXPECT_EQ(TopDown(client->GetHandle()), (std::vector<HWND>{hc, hb, ha}));
  SetWindowPos(hb, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_HIDEWINDOW);
  EXPECT_FALSE(IsWindowVisible(hb));
  SetWindowPos(hb, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
  EXPECT_TRUE(IsWindowVisible(hb));
  EXPECT_EQ(GetWindow(frame->GetHandle(), GW_HWNDNEXT), nullptr);
}

}  // namespace
