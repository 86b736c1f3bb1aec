/*
 * Drives an object server in a real view with simulated mouse and key input, and checks what it
 * reports to a receiver. The tests cover which object a click or move takes within the pick
 * radius, ties, frozen objects, nested blocks, class filters, taking the first click when there is
 * no object output, cancelling by Escape or the right button, and the picking cursor. Each test
 * creates a server with new. The server writes the chosen object and world point into the
 * fixture's object and pick fields, and reports UM_OS_ messages that the receiver records in
 * order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "commands/object_server.h"
#include "commands/right_button_abort.h"
#include "model/catalog/method_ids.h"
#include "model/language_module.h"
#include "model/objects/d_block.h"
#include "shell/program_messages.h"
#include "tests/commands/commands_fixture.h"

namespace {

using commands_test::CommandsTest;
using commands_test::Receiver;
namespace sim = platform::simulated;

class ObjectServerTest : public CommandsTest {
 protected:
  void SetUp() override {
    CommandsTest::SetUp();
    OpenWithReceiver();
  }
  void TearDown() override {
    // Restores the right-button abort setting, which EscapeAndTheRightButtonCancel switches per
    // case, so no later test starts with it on.
    SetRightButtonAbort(false);
    CommandsTest::TearDown();
  }

  ObjectServer* Server(bool withObject = true) {
    // A null object output makes a server that takes the first click wherever it falls (see
    // WithoutObjectOutputTheFirstClickIsTaken). method::EndPoint decides which classes may be
    // picked.
    return new OSMethod(receiver, view.get(), withObject ? &object : nullptr, &pick, method::EndPoint);
  }
  // A client point a number of pixels below the line y = 50.
  POINT Below(double x, double pixels) const {
    // The offset is added in screen pixels, so the distances in the tests are pixel counts
    // whatever the view's zoom. The fractional part is truncated to int.
    const owl::TPoint s = view->WorldToScreen(VPt(x, 50));
    return {s.x, s.y + static_cast<int>(pixels)};
  }
  UINT Last() const { return receiver->Last(); }

  // Written by the server: the picked or hovered object, and the world point of the last click or
  // move.
  DObject* object = nullptr;
  VPt pick;
};

TEST_F(ObjectServerTest, ClickPicksTheNearestObjectWithinTheRadius) {
  DLine* far = AddLine(VPt(10, 80), VPt(190, 80));
  DLine* line = AddLine(VPt(10, 50), VPt(190, 50));
  ObjectServer* server = Server();

  // 20 pixels away: nothing is taken and the server stays open.
  Click(Below(100, 20));
  EXPECT_TRUE(IsOpen(server));
  EXPECT_EQ(Last(), UM_OS_MOVED);
  EXPECT_EQ(object, nullptr);

  // 5 pixels is inside the pick radius. far lies at y = 80, so line is the nearer of the two.
  const POINT near = Below(100, 5);
  Click(near);
  EXPECT_FALSE(IsOpen(server));
  EXPECT_EQ(Last(), UM_OS_PICKED);
  EXPECT_EQ(object, line);
  EXPECT_NE(object, far);
  // The pick point is the click's own world point, not the point on the line nearest to it.
  EXPECT_EQ(pick.x, view->ScreenToWorld(owl::TPoint(near.x, near.y)).x);
  EXPECT_EQ(pick.y, view->ScreenToWorld(owl::TPoint(near.x, near.y)).y);
}

TEST_F(ObjectServerTest, PickRadiusAndTiesAndFrozenObjects) {
  struct Case {
    const char* name;
    double pixels;  // below the line
    bool frozen;
    bool allowFrozen;
    bool picked;
  };
  // 15 pixels is taken and 17 is not, so the pick radius lies between them.
  const Case cases[] = {
      {"15 pixels", 15, false, false, true},
      {"17 pixels", 17, false, false, false},
      {"frozen", 2, true, false, false},
      {"frozen allowed", 2, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    while (sheet->First()) sheet->Remove(sheet->First());
    // The sheet was just emptied, so each case sees only its own line.
    DLine* line = AddLine(VPt(10, 50), VPt(190, 50));
    if (c.frozen) line->flags |= DObject::Frozen;
    object = nullptr;
    // The last argument lets this server take frozen objects.
    auto* server = new OSMethod(receiver, view.get(), &object, &pick, method::EndPoint, nullptr, c.allowFrozen);
    Click(Below(100, c.pixels));
    EXPECT_EQ(object == line, c.picked);
    EXPECT_EQ(IsOpen(server), !c.picked);
    // A server that picked has already closed itself. One that did not is closed here before the
    // next case starts.
    CloseIfOpen(server);
  }

  // Two objects at the same distance: the first in the block wins.
  while (sheet->First()) sheet->Remove(sheet->First());
  // Two identical lines: the one added first must win, so a later object that is only equally near
  // does not replace an earlier one.
  DLine* first = AddLine(VPt(10, 50), VPt(190, 50));
  AddLine(VPt(10, 50), VPt(190, 50));
  Server();
  Click(Below(100, 3));
  EXPECT_EQ(object, first);
}

TEST_F(ObjectServerTest, MembersOfNestedBlocksArePicked) {
  auto* block = static_cast<DBlock*>(sheet->Add(std::make_unique<DBlock>()));
  // Only the block is on the sheet. The line inside it must come back itself, not the block that
  // holds it.
  DObject* member = block->Add(std::make_unique<DLine>(VPt(10, 50), VPt(190, 50)));
  Server();
  Click(Below(100, 2));
  EXPECT_EQ(object, member);
}

TEST_F(ObjectServerTest, MovesReportAndKeepTheLastHoveredObject) {
  DLine* line = AddLine(VPt(10, 50), VPt(190, 50));
  ObjectServer* server = Server();
  // A move within the radius stores the line. A later move far away reports UM_OS_MOVED but leaves
  // object unchanged.
  Move(Below(100, 3));
  EXPECT_EQ(object, line);
  Move(Below(100, 60));
  EXPECT_EQ(Last(), UM_OS_MOVED);
  EXPECT_EQ(object, line);  // the receiver checks the distance itself
  // pick still follows the cursor on every move, to within rounding.
  EXPECT_NEAR(pick.y, view->ScreenToWorld(owl::TPoint(Below(100, 60).x, Below(100, 60).y)).y, 1e-12);
  EXPECT_TRUE(IsOpen(server));
}

TEST_F(ObjectServerTest, WithoutObjectOutputTheFirstClickIsTaken) {
  AddLine(VPt(10, 50), VPt(190, 50));
  ObjectServer* server = Server(false);
  const POINT far = Below(100, 60);
  Click(far);
  EXPECT_FALSE(IsOpen(server));
  // A move is reported before the pick, although the click lies 60 pixels from the line.
  EXPECT_EQ(receiver->reports, (std::vector<UINT>{UM_OS_MOVED, UM_OS_PICKED}));
  const VPt at = view->ScreenToWorld(owl::TPoint(far.x, far.y));
  EXPECT_EQ(pick.x, at.x);
  EXPECT_EQ(pick.y, at.y);
}

TEST_F(ObjectServerTest, FiltersTakeOnlyTheirClasses) {
  AddLine(VPt(10, 50), VPt(190, 50));
  // No registered class offers this method, and the table names no line.
  new OSMethod(receiver, view.get(), &object, &pick, 99999);
  Click(Below(100, 2));
  EXPECT_EQ(object, nullptr);
  // This server took nothing and stays open. It is closed by hand and the messages are processed
  // before the next server is made.
  receiver->Handlers().Head()->Close();
  platform::ProcessPendingMessages();

  // Only the listed classes qualify, so with blocks alone the line is passed over.
  ListObjId blocksOnly{typeid(DBlock)};
  new OSList(receiver, view.get(), &object, &pick, blocksOnly);
  Click(Below(100, 2));
  EXPECT_EQ(object, nullptr);
  receiver->Handlers().Head()->Close();
  platform::ProcessPendingMessages();

  ListObjId lines{typeid(DLine)};
  new OSList(receiver, view.get(), &object, &pick, lines);
  Click(Below(100, 2));
  EXPECT_NE(object, nullptr);
}

TEST_F(ObjectServerTest, EscapeAndTheRightButtonCancel) {
  struct Case {
    const char* name;
    bool escape;
    bool rightAborts;
    bool cancelled;
  };
  const Case cases[] = {
      {"escape", true, false, true},
      {"right button with abort", false, true, true},
      {"right button without abort", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set before the server is made, so it governs this case's right click.
    SetRightButtonAbort(c.rightAborts);
    receiver->reports.clear();
    ObjectServer* server = Server();
    if (c.escape) {
      sim::KeyPress(Hwnd(), "Esc", "\x1b");
      platform::ProcessPendingMessages();
    } else {
      // No object is added in this test, so a right click can only cancel or do nothing.
      Click(Below(100, 40), sim::Button::Right);
    }
    EXPECT_EQ(!IsOpen(server), c.cancelled);
    EXPECT_EQ(Last() == UM_OS_CANCELLED, c.cancelled);
    CloseIfOpen(server);
  }
}

TEST_F(ObjectServerTest, ThePickingCursorShowsWhileTheServerIsOpen) {
  ASSERT_NE(Vexa::LanguageModuleForTexts(), nullptr);
  const HCURSOR before = GetCursor();
  ObjectServer* server = Server();
  EXPECT_NE(GetCursor(), before);
  Move(Below(100, 40));
  EXPECT_NE(GetCursor(), before);
  // Closing the server brings back the cursor that showed before it opened.
  server->Close();
  EXPECT_EQ(GetCursor(), before);
}

}  // namespace
