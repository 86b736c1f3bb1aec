/*
 * Tests the point inputs ("servers") a command uses to ask for a point in the drawing view. A
 * stencil per mode creates a server, which reads mouse, keys or typed rows and reports to the
 * asking command through the UM_PS_* messages, with the asker's address in lParam. The fixture
 * draws a line, a circle and a line inside a nested block, and collects beeps. Its helpers turn
 * world points into pixels and simulate clicks, moves, keys and typing into parameter pop-ups. The
 * tests cover object, grid and orthogonal snapping, cancelling, inverted cursor feedback, the
 * current server and its toolbar buttons, typed absolute and relative points, and the parsing of
 * typed rows.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <utility>
#include <vector>

#include "commands/line_commands.h"
#include "commands/point_server.h"
#include "commands/point_server_tb.h"
#include "commands/ps_absolute.h"
#include "commands/ps_cursor.h"
#include "commands/ps_intersect_point.h"
#include "commands/ps_mid2pts.h"
#include "commands/ps_relative.h"
#include "commands/right_button_abort.h"
#include "commands/snap_point.h"
#include "commands/param_popup.h"
#include "commands/typed_rows.h"
#include "model/properties/property_frame.h"
#include "model/properties/property_list_box.h"
#include "platform/beep_log.h"
#include "platform/owl/application.h"
#include "platform/win/winctrl.h"
#include "shell/command_group_list.h"
#include "shell/program_messages.h"
#include "shell/status_bar.h"
#include "tests/commands/commands_fixture.h"

namespace {

using commands_test::CommandsTest;
namespace sim = platform::simulated;

// The asking command: takes the reports meant for it and can supply the
// reference point of the orthogonal constraint.
class Taker : public CEventHandler {
 public:
  // Stands in for the asking command and counts each kind of report it receives.
  explicit Taker(CEHOwner* owner) : CEventHandler(owner) {}
  // Starts at (−1, −1), so a point never written by a server is easy to tell from a real one.
  VPt point{-1, -1};
  int accepted = 0;
  int cancelled = 0;
  int moved = 0;
  // When empty, the reference request is declined and no orthogonal reference comes from this
  // command.
  std::optional<VPt> reference;

 private:
  // The report's lParam holds the asker as a CEHOwner*. this is cast to that base first, so the
  // address compared is the one a sender would have put there.
  bool Mine(LPARAM lParam) { return lParam == reinterpret_cast<LPARAM>(static_cast<CEHOwner*>(this)); }
  // Reports for another asker are declined and answered with 0. Only this taker's own reports
  // count.
  LRESULT Accepted(WPARAM, LPARAM l) { return Mine(l) ? (++accepted, 1) : (Decline(), 0); }
  LRESULT Cancelled(WPARAM, LPARAM l) { return Mine(l) ? (++cancelled, 1) : (Decline(), 0); }
  LRESULT Moved(WPARAM, LPARAM l) { return Mine(l) ? (++moved, 1) : (Decline(), 0); }
  // lParam points at the VPt to fill. Answering 1 tells the server that a reference was supplied.
  LRESULT Reference(WPARAM, LPARAM l) {
    if (!reference) return Decline(), 0;
    *reinterpret_cast<VPt*>(l) = *reference;
    return 1;
  }
  DECLARE_RESPONSE_TABLE(Taker);
};

DEFINE_RESPONSE_TABLE1(Taker, CEventHandler)
  EV_MESSAGE(UM_PS_ACCEPTED, Accepted),
  EV_MESSAGE(UM_PS_CANCELLED, Cancelled),
  EV_MESSAGE(UM_PS_MOVED, Moved),
  EV_MESSAGE(UM_PS_GETREFPOINT, Reference),
END_RESPONSE_TABLE;

// Each test asks through taker, so every server in a test shares one asker and one destination
// point.
class SnapModeTest : public CommandsTest {
 protected:
  // Auto-marking is switched off and the focus is put on the view, which makes keys and clicks go
  // to the point input rather than selecting objects.
  void SetUp() override {
    CommandsTest::SetUp();
    platform::SetBeepLog(&beeps);
    Open();
    view->autoMark = false;
    SetFocus(Hwnd());
    taker = new Taker(view.get());
    // A small drawing: a line, a circle, a line in a nested block.
    AddLine(VPt(20, 20), VPt(100, 20));
    AddCircle(VPt(150, 60), 20);
    auto block = std::make_unique<DBlock>();
    // The block member lies at y 80, so end-point snapping at (57, 81) has to look inside nested
    // blocks to find (60, 80).
    DBlock* nested = static_cast<DBlock*>(sheet->Add(std::move(block)));
    AddLineTo(nested, VPt(20, 80), VPt(60, 80));
    platform::ProcessPendingMessages();
  }
  // Tests that close the taker themselves set it to null first. ResetDefault undoes any sticky
  // mode a test selected, and the beep log is unhooked before the fixture ends.
  void TearDown() override {
    if (taker && taker->IsActive()) taker->Close();
    platform::ProcessPendingMessages();
    PointServerStencil::ResetDefault();
    platform::SetBeepLog(nullptr);
    CommandsTest::TearDown();
  }

  // Creates the server for the mode with taker as asker, writing into taker->point. The queue is
  // drained so the server is open and possibly already finished when this returns.
  PointServer* Ask(uint32_t mode) {
    PointServer* server = PointServerStencil::ById(mode)->CreateServer(taker, view.get(), &taker->point, nullptr, nullptr);
    platform::ProcessPendingMessages();
    return server;
  }
  POINT At(VPt p) const {
    const owl::TPoint s = view->WorldToScreen(p);
    return {s.x, s.y};
  }
  // The drawing point a click at p's pixel gives.
  VPt Raw(VPt p) const { return view->ScreenToWorld(view->WorldToScreen(p)); }
  void Move(VPt p) {
    sim::MouseMove(Hwnd(), At(p));
    platform::ProcessPendingMessages();
  }
  // Moves first so the server sees the position before the press, as a real pointer would.
  void Click(VPt p) {
    Move(p);
    sim::MousePress(Hwnd(), At(p), sim::Button::Left);
    sim::MouseRelease(Hwnd(), At(p), sim::Button::Left);
    platform::ProcessPendingMessages();
  }
  // A key with the character it types, to the window with the focus.
  void Key(const char* key, const char* text = "") {
    HWND focus = GetFocus();
    sim::KeyPress(focus, key, text);
    sim::KeyRelease(focus, key);
    platform::ProcessPendingMessages();
  }
  // The key name is the upper-case letter for a to z (32 below in ASCII) and the character itself
  // otherwise. For example, 'k' sends key "K" with text "k", while '1', ',' and '-' pass
  // unchanged.
  void Type(const char* text) {
    for (const char* c = text; *c; ++c) {
      char key[2] = {static_cast<char>(*c >= 'a' && *c <= 'z' ? *c - 32 : *c), 0};
      char typed[2] = {*c, 0};
      Key(key, typed);
    }
  }
  // Null when the pop-up's frame handle does not belong to a PropertyFrame.
  PropertyListBox* ListBoxOf(const ParamPopup& popup) {
    auto* frame = dynamic_cast<PropertyFrame*>(owl::TWindow::FromHandle(popup.Frame()));
    return frame ? frame->ListBox() : nullptr;
  }
  // Types each row's text into the pop-up (Tab between rows), then Enter.
  void Fill(const ParamPopup& popup, std::vector<const char*> rows) {
    PropertyListBox* list = ListBoxOf(popup);
    ASSERT_NE(list, nullptr);
    SetFocus(list->GetHandle());
    platform::ProcessPendingMessages();
    for (size_t i = 0; i < rows.size(); ++i) {
      Type(rows[i]);
      Key(i + 1 < rows.size() ? "Tab" : "Return", i + 1 < rows.size() ? "\t" : "\r");
    }
  }

  // Pop-ups take their keys through the application's message filter.
  owl::TApplication app{"vexaCAD"};
  // Owned through the view; closed in TearDown unless a test has taken it out first.
  Taker* taker = nullptr;
  std::vector<UINT> beeps;
};

// A case with no expected point clicks where no object lies within reach. The server must then
// stay open with the taker's point following the raw cursor, and Esc must cancel it.
TEST_F(SnapModeTest, ObjectModesTakeThePointOfTheNearestObjectAndIgnoreClicksAwayFromAll) {
  struct Case {
    uint32_t mode;
    VPt click;
    std::optional<VPt> expected;
  };
  const Case cases[] = {
      {snap_mode::EndPoint, VPt(95, 21), VPt(100, 20)},
      {snap_mode::EndPoint, VPt(24, 19), VPt(20, 20)},
      {snap_mode::EndPoint, VPt(57, 81), VPt(60, 80)},  // a member of a nested block
      {snap_mode::MidPoint, VPt(52, 22), VPt(60, 20)},
      {snap_mode::Center, VPt(151, 81), VPt(150, 60)},
      {snap_mode::Center, VPt(30, 21), VPt(60, 20)},  // a line's centre is its middle
      {snap_mode::EndPoint, VPt(60, 50), std::nullopt},
      {snap_mode::MidPoint, VPt(60, 32), std::nullopt},  // 12 mm: beyond 16 pixels
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mode << " at " << c.click.x << "," << c.click.y);
    taker->accepted = 0;
    PointServer* server = Ask(c.mode);
    Click(c.click);
    if (c.expected) {
      EXPECT_EQ(taker->accepted, 1);
      // A snapped point is written both to the asker's point and to the view's last point.
      EXPECT_NEAR(taker->point.Distance(*c.expected), 0, 1e-9);
      EXPECT_NEAR(view->lastPoint.Distance(*c.expected), 0, 1e-9);
    } else {
      EXPECT_EQ(taker->accepted, 0);
      EXPECT_TRUE(server->IsActive());
      // Moving shows the cursor position; Esc ends the input.
      EXPECT_NEAR(taker->point.Distance(Raw(c.click)), 0, 1e-9);
      Key("Esc");
      EXPECT_EQ(taker->cancelled, 1);
      taker->cancelled = 0;
    }
  }
}

// Cursor snapping tries objects first, then the grid, then the orthogonal reference. In the last
// case the grid turns (81.2, 61.1) into (80, 60). Against the reference (22, 52) it runs mostly
// level, so y becomes 52, giving (80, 52).
TEST_F(SnapModeTest, CursorSnapsToObjectsThenTheGridThenTheOrthogonalReference) {
  struct Case {
    bool objects;
    bool grid;
    double dx;
    std::optional<VPt> reference;
    VPt click;
    VPt expected;  // exact; NaN x: the raw pixel point
  };
  // A NaN coordinate in a case stands for the raw pixel coordinate of the click.
  const double raw = std::nan("");
  const Case cases[] = {
      {true, false, 5, std::nullopt, VPt(98.5, 21.5), VPt(100, 20)},  // nearest characteristic point
      {true, false, 5, std::nullopt, VPt(59, 21), VPt(60, 20)},       // a line's middle point
      {true, false, 5, std::nullopt, VPt(60, 50), VPt(raw, raw)},       // nothing near: as clicked
      {true, true, 5, std::nullopt, VPt(61.2, 43.9), VPt(60, 45)},    // far from objects: the grid
      {true, true, 5, std::nullopt, VPt(98.7, 21.2), VPt(100, 20)},   // near one: the object wins
      {false, true, 5, std::nullopt, VPt(98.7, 21.2), VPt(100, 20)},  // grid alone
      {false, false, 5, VPt(20, 50), VPt(80, 60), VPt(raw, 50)},      // mostly horizontal
      {false, false, 5, VPt(20, 50), VPt(30, 90), VPt(20, raw)},      // mostly vertical
      {false, true, 5, VPt(22, 52), VPt(81.2, 61.1), VPt(80, 52)},    // grid, then ortho
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.click.x << "," << c.click.y);
    doc->switches.snap2GeoPoint = c.objects;
    doc->grid.active = c.grid;
    doc->grid.dx = doc->grid.dy = c.dx;
    // The orthogonal constraint is switched on only when the taker will supply a reference.
    doc->switches.ortho = c.reference.has_value();
    taker->reference = c.reference;
    taker->accepted = 0;
    Ask(snap_mode::Cursor);
    Click(c.click);
    ASSERT_EQ(taker->accepted, 1);
    const VPt pixel = Raw(c.click);
    // Snapped coordinates must match exactly; unsnapped ones must match the pixel point exactly.
    EXPECT_EQ(taker->point.x, std::isnan(c.expected.x) ? pixel.x : c.expected.x);
    EXPECT_EQ(taker->point.y, std::isnan(c.expected.y) ? pixel.y : c.expected.y);
  }
}

// Without the abort switch a right click leaves the server open and Esc closes it, so each round
// starts fresh.
TEST_F(SnapModeTest, TheRightButtonCancelsOnlyWithRightButtonAbort) {
  for (bool abort : {false, true}) {
    SCOPED_TRACE(abort);
    SetRightButtonAbort(abort);
    for (uint32_t mode : {snap_mode::Cursor, snap_mode::EndPoint}) {
      taker->cancelled = 0;
      PointServer* server = Ask(mode);
      sim::MousePress(Hwnd(), At(VPt(60, 50)), sim::Button::Right);
      sim::MouseRelease(Hwnd(), At(VPt(60, 50)), sim::Button::Right);
      platform::ProcessPendingMessages();
      EXPECT_EQ(taker->cancelled, abort ? 1 : 0);
      if (!abort) {
        EXPECT_TRUE(server->IsActive());
        Key("Esc");
      }
    }
  }
  // The switch is global, so it is put back for the tests that follow.
  SetRightButtonAbort(false);
}

TEST_F(SnapModeTest, CursorFeedbackIsInvertedOnTheScreenOnlyAndErasedExactly) {
  // Samples every seventh pixel of a row and is true when the screen matches the back bitmap
  // there, that is, when no feedback crosses the row.
  auto row = [&](int y) {
    const RECT client = Client();
    for (int x = 0; x < client.right; x += 7)
      if (ScreenPixel(x, y) != BackPixel(x, y)) return false;
    return true;
  };
  auto* cursor = static_cast<PSCursor*>(Ask(snap_mode::Cursor));
  Move(VPt(60, 50));
  const int y = cursor->MousePosition().y;
  ASSERT_TRUE(cursor->FeedbackShown());
  EXPECT_FALSE(row(y));
  SendMessage(Hwnd(), UM_FEEDBACK_ERASE, 0, 0);
  EXPECT_TRUE(row(y));
  SendMessage(Hwnd(), UM_FEEDBACK_REDRAW, 0, 0);
  // A second inverted draw would cancel the first and leave the crosshair invisible.
  SendMessage(Hwnd(), UM_FEEDBACK_REDRAW, 0, 0);  // shown already: drawn once
  EXPECT_FALSE(row(y));
  Repaint();  // the paint wipes it; the reset after it draws it again
  EXPECT_TRUE(cursor->FeedbackShown());
  EXPECT_FALSE(row(y));
  Move(VPt(60, 70));  // the old crosshair goes with the move
  EXPECT_TRUE(row(y));
  const int last = cursor->MousePosition().y;
  EXPECT_FALSE(row(last));
  Key("Esc");  // closing erases it
  EXPECT_TRUE(row(last));
}

TEST_F(SnapModeTest, AnUnusableGridStepLeavesItsAxisAlone) {
  doc->grid.active = 1;
  doc->grid.dx = 0;
  doc->grid.dy = 5;
  Ask(snap_mode::Cursor);
  Click(VPt(61.2, 43.9));
  ASSERT_EQ(taker->accepted, 1);
  EXPECT_EQ(taker->point.x, Raw(VPt(61.2, 43.9)).x);
  EXPECT_EQ(taker->point.y, 45);
}

TEST_F(SnapModeTest, OrthoAnswersTheStoredFirstPointOfALineAtOnce) {
  // A fast second click, before any move rebuilt a preview, is constrained
  // against the first point of this line.
  doc->switches.ortho = 1;
  DODList::Instance().SetTarget(view.get());
  auto* command = static_cast<DOCLine2Pts*>(DODList::Instance().Start(&LineCommandGroup()));
  platform::ProcessPendingMessages();
  Click(VPt(30, 40));
  ASSERT_EQ(command->CurrentStepValue(), 1);
  const VPt first = command->first;
  // Only the press is sent. The line must already exist, running level at the first point's y,
  // before any release or further move.
  sim::MousePress(Hwnd(), At(VPt(90, 45)), sim::Button::Left);
  platform::ProcessPendingMessages();
  // The line made runs level from the first point.
  DLine* made = nullptr;
  // Keeps the last live line in the sheet, which is the one the command added after the fixture's
  // line.
  for (DObject* o = static_cast<DBlock*>(sheet)->First(); o; o = o->Next())
    if (auto* line = dynamic_cast<DLine*>(o); line && line->IsLive()) made = line;
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->t1.y, first.y);
  EXPECT_EQ(made->t2.x, Raw(VPt(90, 45)).x);
  EXPECT_EQ(made->t2.y, first.y);
  sim::MouseRelease(Hwnd(), At(VPt(90, 45)), sim::Button::Left);
  // Stops the line command and clears the global list's target so later tests start without it.
  LineCommandGroup().List()->Stop(&LineCommandGroup());
  platform::ProcessPendingMessages();
  DODList::Instance().SetTarget(nullptr);
}

TEST_F(SnapModeTest, MidpointOfTwoCursorPointsWithItsNestedInputInItsOwnList) {
  // The preview during the second point is near the middle, within 1. The accepted point is the
  // exact average of the two raw pixel points, so (20, 40) and (60, 60) give about (40, 50).
  auto* mid = static_cast<PSMid2Pts*>(Ask(snap_mode::Mid2Pts));
  // The nested input is the midpoint server's child; the command's list
  // holds the midpoint server alone.
  EXPECT_EQ(taker->Handlers().Count(), 1);
  ASSERT_EQ(mid->Handlers().Count(), 1);
  EXPECT_NE(dynamic_cast<PSCursor*>(mid->Handlers().Head()), nullptr);
  Click(VPt(20, 40));
  EXPECT_TRUE(mid->IsActive());
  Move(VPt(60, 60));
  EXPECT_NEAR(taker->point.Distance(VPt(40, 50)), 0, 1.0);
  Click(VPt(60, 60));
  ASSERT_EQ(taker->accepted, 1);
  const VPt a = Raw(VPt(20, 40)), b = Raw(VPt(60, 60));
  EXPECT_EQ(taker->point.x, (a.x + b.x) / 2);
  EXPECT_EQ(taker->point.y, (a.y + b.y) / 2);
  // Not a sticky mode; its nested cursor input is.
  EXPECT_EQ(PointServerStencil::Default().Id(), snap_mode::Cursor);
}

TEST_F(SnapModeTest, CurrentServerAndButtonsFollowTheOpenServers) {
  // The toolbar holds one button per stencil, 10 in all. A button is down while its server is
  // current, and ActiveCount counts that stencil's open servers.
  auto* box = new PointServerTB(view.get());
  box->InsertStencilButtons();
  ASSERT_TRUE(box->Create());
  auto button = [](uint32_t mode) { return PointServerStencil::ById(mode)->Button(); };
  auto down = [&](uint32_t mode) { return button(mode)->GetButtonState() == owl::TButtonGadget::Down; };
  EXPECT_EQ(box->NumGadgets(), 10);

  PointServer* cursor = Ask(snap_mode::Cursor);
  EXPECT_EQ(PointServer::Current(), cursor);
  EXPECT_TRUE(down(snap_mode::Cursor));

  // Keys typed into the view switch modes. The nested cursor of a midpoint input is itself
  // switched by the second "2", which nests a second midpoint input.
  Key("K", "k");  // end point replaces the cursor input
  PointServer* end = PointServer::Current();
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(end->Stencil()->Id(), snap_mode::EndPoint);
  EXPECT_FALSE(down(snap_mode::Cursor));
  EXPECT_TRUE(down(snap_mode::EndPoint));

  Key("P", "p");  // intersection: its object picks are its own children
  ASSERT_NE(dynamic_cast<PSIntersectPoint*>(PointServer::Current()), nullptr);
  EXPECT_TRUE(down(snap_mode::Intersect));
  EXPECT_FALSE(down(snap_mode::EndPoint));

  Key("2", "2");  // a midpoint input with a nested cursor input
  EXPECT_EQ(PointServer::Current()->Stencil()->Id(), snap_mode::Cursor);
  EXPECT_FALSE(down(snap_mode::Intersect));
  EXPECT_EQ(button(snap_mode::Mid2Pts)->ActiveCount(), 1);
  Key("2", "2");  // the nested input becomes a second midpoint input
  EXPECT_EQ(button(snap_mode::Mid2Pts)->ActiveCount(), 2);

  // The asking command goes: every server closes, none stays current.
  std::exchange(taker, nullptr)->Close();
  EXPECT_EQ(PointServer::Current(), nullptr);
  for (PointServerStencil* s = PointServerStencil::All().Head(); s; s = s->Next()) {
    EXPECT_FALSE(down(s->Id()));
    EXPECT_EQ(s->Button()->ActiveCount(), 0);
  }
  platform::ProcessPendingMessages();  // the closed servers are deleted
  // A snap button clicked now finds no input to switch and does nothing.
  const owl::TRect bounds = button(snap_mode::EndPoint)->GetBounds();
  const POINT centre{(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
  sim::MousePress(box->GetHandle(), centre, sim::Button::Left);
  sim::MouseRelease(box->GetHandle(), centre, sim::Button::Left);
  platform::ProcessPendingMessages();
  EXPECT_EQ(PointServer::Current(), nullptr);
  EXPECT_FALSE(down(snap_mode::EndPoint));
  box->Destroy();
  delete box;
}

TEST_F(SnapModeTest, AButtonClickSwitchesTheRunningInput) {
  auto* box = new PointServerTB(view.get());
  box->InsertStencilButtons();
  ASSERT_TRUE(box->Create());
  Ask(snap_mode::Cursor);
  // The click at (150, 41) lies near the circle's top. Centre snapping therefore gives (150, 60),
  // the centre.
  const owl::TRect bounds = PointServerStencil::ById(snap_mode::Center)->Button()->GetBounds();
  const POINT centre{(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
  sim::MousePress(box->GetHandle(), centre, sim::Button::Left);
  sim::MouseRelease(box->GetHandle(), centre, sim::Button::Left);
  platform::ProcessPendingMessages();
  ASSERT_NE(PointServer::Current(), nullptr);
  EXPECT_EQ(PointServer::Current()->Stencil()->Id(), snap_mode::Center);
  Click(VPt(150, 41));
  EXPECT_EQ(taker->accepted, 1);
  EXPECT_EQ(taker->point.x, 150);
  EXPECT_EQ(taker->point.y, 60);
  // A sticky mode: the next point request starts in it until a command quits.
  EXPECT_EQ(PointServerStencil::Default().Id(), snap_mode::Center);
  box->Destroy();
  delete box;
}

TEST_F(SnapModeTest, AClickOnTheStatusBarCoordinatesTypesThePointInstead) {
  // Clicking the coordinates does nothing while no point is asked for. With a cursor input open
  // and a point shown, it switches to the absolute input with its pop-up.
  CoordGadget coordinates;
  coordinates.LButtonDown(0, owl::TPoint(1, 1));  // no point asked for
  EXPECT_EQ(PointServer::Current(), nullptr);
  Ask(snap_mode::Cursor);
  const VPt shown(1, 2);
  coordinates.ShowPoint(&shown);
  coordinates.LButtonDown(0, owl::TPoint(1, 1));
  platform::ProcessPendingMessages();
  auto* absolute = dynamic_cast<PSAbsolute*>(PointServer::Current());
  ASSERT_NE(absolute, nullptr);
  EXPECT_TRUE(absolute->Popup().IsOpen());
  // The first Esc leaves the pop-up and the second cancels the input, so the asker sees exactly
  // one cancel.
  Key("Esc");
  Key("Esc");
  EXPECT_EQ(taker->cancelled, 1);
}

TEST_F(SnapModeTest, AServerDeletedWithItsWindowIsNotLeftCurrent) {
  Ask(snap_mode::EndPoint);
  ASSERT_NE(PointServer::Current(), nullptr);
  // The taker goes with the view, so TearDown must not close it again.
  taker = nullptr;
  view.reset();
  EXPECT_EQ(PointServer::Current(), nullptr);
}

// The last-point mode reports the view's last point as soon as it is created and closes at once,
// leaving no current server.
TEST_F(SnapModeTest, LastPointIsAcceptedAtOnce) {
  view->lastPoint = VPt(12, 34);
  Ask(snap_mode::Last);
  EXPECT_EQ(taker->accepted, 1);
  EXPECT_EQ(taker->point, VPt(12, 34));
  EXPECT_EQ(PointServer::Current(), nullptr);
}

TEST_F(SnapModeTest, TypedAbsoluteCoordinatesRefuseBadTextAndEnterActsAsOk) {
  auto* server = static_cast<PSAbsolute*>(Ask(snap_mode::Absolute));
  ASSERT_TRUE(server->Popup().IsOpen());
  // Refused texts beep, keep the window open and change nothing.
  for (const char* bad : {"abc", "inf", "nan", "1e400", "1.5x"}) {
    SCOPED_TRACE(bad);
    beeps.clear();
    Fill(server->Popup(), {bad});
    EXPECT_FALSE(beeps.empty());
    EXPECT_TRUE(server->Popup().IsOpen());
    EXPECT_EQ(taker->accepted, 0);
    Key("Esc");  // leaves the editor, the window stays
  }
  // An emptied text is refused too.
  PropertyListBox* list = ListBoxOf(server->Popup());
  ASSERT_NE(list, nullptr);
  // F2 opens the row editor. The text is emptied and flagged as modified, so Return tries to take
  // the empty text.
  Key("F2");
  ASSERT_NE(list->Editor(), nullptr);
  SetWindowText(list->Editor()->GetHandle(), "");
  SendMessage(list->Editor()->GetHandle(), EM_SETMODIFY, TRUE, 0);
  beeps.clear();
  Key("Return", "\r");
  EXPECT_FALSE(beeps.empty());
  EXPECT_TRUE(server->Popup().IsOpen());
  Key("Esc");

  const HWND frame = server->Popup().Frame();
  // A comma works as the decimal point, and the accepted frame is destroyed.
  Fill(server->Popup(), {"12,5", "-7"});
  EXPECT_FALSE(IsWindow(frame));
  EXPECT_EQ(taker->accepted, 1);
  EXPECT_EQ(taker->point, VPt(12.5, -7));
  EXPECT_EQ(view->lastPoint, VPt(12.5, -7));
}

// The first click gives the server its reference and sets the view's last point without reporting
// to the asker. The typed offset is added to it: polar 90° with 10 gives (0, 10), and 180° with 4
// gives (−4, 0).
TEST_F(SnapModeTest, TypedRelativeOffsetAndPolarFromAClickedReference) {
  struct Case {
    uint32_t mode;
    std::vector<const char*> rows;
    VPt offset;
  };
  const Case cases[] = {
      {snap_mode::RelativeXY, {"10", "5"}, VPt(10, 5)},
      {snap_mode::RelativeAD, {"90", "10"}, VPt(0, 10)},
      {snap_mode::RelativeAD, {"180", "4"}, VPt(-4, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mode << " " << c.rows[0]);
    taker->accepted = 0;
    auto* server = static_cast<PSRelative*>(Ask(c.mode));
    Click(VPt(40, 50));
    const VPt reference = Raw(VPt(40, 50));
    ASSERT_TRUE(server->Popup().IsOpen());
    EXPECT_EQ(taker->accepted, 0);  // the reference is the server's
    EXPECT_EQ(view->lastPoint, reference);
    Fill(server->Popup(), c.rows);
    ASSERT_EQ(taker->accepted, 1);
    EXPECT_NEAR(taker->point.Distance(reference + c.offset), 0, 1e-9);
    EXPECT_EQ(view->lastPoint, taker->point);
  }
}

TEST_F(SnapModeTest, ClosingTheServerDestroysItsPopupWithoutWritingBack) {
  auto* server = static_cast<PSRelativeXYAny*>(Ask(snap_mode::RelativeXY));
  Click(VPt(40, 50));
  ASSERT_TRUE(server->Popup().IsOpen());
  const HWND frame = server->Popup().Frame();
  PropertyListBox* list = ListBoxOf(server->Popup());
  SetFocus(list->GetHandle());
  // A typed but unapplied edit is left pending in the pop-up.
  Type("9");
  // Another pop-up's close message is not this one's.
  PostMessage(Hwnd(), UM_PARAMS_CLOSED, 1, 0);
  platform::ProcessPendingMessages();
  EXPECT_TRUE(server->IsActive());
  EXPECT_EQ(taker->accepted, 0);
  // The command quits: its inputs close, the pop-up goes unapplied.
  std::exchange(taker, nullptr)->Close();
  EXPECT_FALSE(IsWindow(frame));
  // Enter in the (gone) pop-up would have written into the deleted server.
  Key("Return", "\r");
  platform::ProcessPendingMessages();
  EXPECT_EQ(PointServer::Current(), nullptr);
}

TEST_F(SnapModeTest, RelativePopupStaysInsideTheWindowOnEverySide) {
  RECT window{};
  GetWindowRect(Hwnd(), &window);
  // Clicks near opposite corners of the drawing open the pop-up where it would otherwise overhang
  // the window. Two Escs close it and the input.
  for (VPt corner : {VPt(1, 1), VPt(199, 99)}) {
    SCOPED_TRACE(corner.x);
    auto* server = static_cast<PSRelative*>(Ask(snap_mode::RelativeXY));
    Click(corner);
    ASSERT_TRUE(server->Popup().IsOpen());
    RECT frame{};
    GetWindowRect(server->Popup().Frame(), &frame);
    EXPECT_GE(frame.left, window.left);
    EXPECT_GE(frame.top, window.top);
    EXPECT_LE(frame.right, window.right);
    EXPECT_LE(frame.bottom, window.bottom);
    Key("Esc");
    Key("Esc");
  }
}

TEST(ParamPopup, ClampsIntoTheLimitOnEverySide) {
  const RECT limit{100, 100, 500, 400};
  struct Case {
    RECT frame;
    RECT expected;
  };
  // The second case shifts left by 50 and up by 80 to end at the limit's right and bottom. The
  // last case is 600 wide, more than the 400 available, so it is moved to the left edge at 100 and
  // reaches 700.
  const Case cases[] = {
      {{150, 150, 250, 250}, {150, 150, 250, 250}},
      {{450, 380, 550, 480}, {400, 300, 500, 400}},  // right and bottom
      {{20, 30, 120, 130}, {100, 100, 200, 200}},    // left and top
      {{0, 0, 600, 50}, {100, 100, 700, 150}},       // wider than the limit: left edge wins
  };
  for (const Case& c : cases) {
    const RECT r = ParamPopup::ClampInto(c.frame, limit);
    EXPECT_EQ(r.left, c.expected.left);
    EXPECT_EQ(r.top, c.expected.top);
    EXPECT_EQ(r.right, c.expected.right);
    EXPECT_EQ(r.bottom, c.expected.bottom);
  }
}

TEST(TypedRows, OnlyFiniteNumbersAreTakenAndEmptyTextIsRefused) {
  struct Case {
    const char* text;
    std::optional<double> value;
  };
  const Case cases[] = {
      {"12.5", 12.5}, {"12,5", 12.5}, {" -3", -3},        {"+2e3", 2000}, {"", std::nullopt},
      {"  ", std::nullopt}, {"abc", std::nullopt}, {"inf", std::nullopt}, {"nan", std::nullopt},
      {"1e400", std::nullopt}, {"1.5.2", std::nullopt}, {"+-1", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A refused text must leave the bound value at its starting 7.
    double value = 7;
    TypedNumberRow row(1, "X :", &value);
    EXPECT_EQ(row.SetText(c.text), c.value.has_value());
    EXPECT_EQ(row.Value(), c.value.value_or(7));
  }
}

TEST(TypedRows, AnAngleChangesDegreesAndRadiansTogetherOrNotAtAll) {
  // A refused empty text leaves both degrees and radians at 90° and π/2. Setting 180 updates both.
  Angle direction(90.0, true);
  TypedAngleRow row(1, "Kot :", &direction);
  EXPECT_FALSE(row.SetText(""));
  EXPECT_EQ(row.Value().Degrees(), 90);
  EXPECT_NEAR(row.Value().Radians(), std::numbers::pi / 2, 1e-12);
  EXPECT_TRUE(row.SetText("180"));
  EXPECT_EQ(row.Value().Degrees(), 180);
  EXPECT_NEAR(row.Value().Radians(), std::numbers::pi, 1e-12);
}

}  // namespace
