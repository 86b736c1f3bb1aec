/*
 * Tests the two-pick intersection point server against a fixed drawing. A first pick and a second
 * pick on another object give the crossing nearest the second pick. The server closes, reports
 * UM_PS_ACCEPTED, and writes that crossing into result and the view's lastPoint. Other tests cover
 * parallel picks that keep it waiting, moves that follow the cursor, Esc cancelling, and one-click
 * fast mode. Further tests check that the nearest-object search with CheckNearestIsect keeps the
 * overall winner's crossing across nested blocks, and call the intersection methods directly with
 * an IsectParam.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "commands/check_nearest_isect.h"
#include "commands/nearest_object.h"
#include "commands/ps_intersect_point.h"
#include "model/catalog/method_ids.h"
#include "model/pairs/isect_param.h"
#include "tests/commands/commands_fixture.h"

namespace {

using commands_test::CommandsTest;

// A small drawing: a horizontal line, a vertical line, a circle on the
// horizontal one, a vertical line inside a block (a polyline), a short
// line whose extension crosses the vertical one, and a parallel.
class IntersectionSnapTest : public CommandsTest {
 protected:
  void SetUp() override {
    CommandsTest::SetUp();
    OpenWithReceiver();
    horizontal = AddLine(VPt(20, 50), VPt(180, 50));
    vertical = AddLine(VPt(100, 10), VPt(100, 90));
    circle = AddCircle(VPt(60, 50), 20);
    // The block is added to the sheet before the line, so inBlock is a block member rather than a
    // sheet object, which the block cases rely on.
    auto* block = static_cast<DBlock*>(sheet->Add(std::make_unique<DBlock>()));
    inBlock = AddLineTo(block, VPt(140, 10), VPt(140, 90));
    shortLine = AddLine(VPt(150, 80), VPt(170, 80));
    parallel = AddLine(VPt(20, 65), VPt(90, 65));
  }

  // Each call makes a fresh server that writes its point into result and reports to receiver; the
  // tests only drive it by clicks and check IsOpen.
  PSIntersectPoint* Start() { return new PSIntersectPoint(receiver, view.get(), &result); }

  DLine* horizontal = nullptr;
  DLine* vertical = nullptr;
  DCircle* circle = nullptr;
  DLine* inBlock = nullptr;
  DLine* shortLine = nullptr;
  DLine* parallel = nullptr;
  // Starts at (-1, -1), away from every expected crossing, so a case that never writes result
  // fails its distance check.
  VPt result{-1, -1};
};

// Point at the given angle, counter-clockwise from +x. For example, centre (60, 50), radius 20 and
// 20 degrees give about (78.8, 56.8), nearer the crossing (80, 50) than (40, 50).
VPt OnCircle(VPt centre, double radius, double degrees) {
  const double a = degrees * 3.14159265358979323846 / 180.0;
  return VPt(centre.x + radius * std::cos(a), centre.y + radius * std::sin(a));
}

TEST_F(IntersectionSnapTest, TwoPicksGiveTheIntersectionTheSecondPickChooses) {
  struct Case {
    const char* name;
    VPt first;
    VPt second;
    VPt expected;
  };
  // In "on an extension", shortLine runs from x 150 to 170 at y 80, so the crossing (100, 80) lies
  // on vertical but only on shortLine's carrier.
  const Case cases[] = {
      {"two lines", VPt(30, 50), VPt(100, 75), VPt(100, 50)},
      {"line then circle: the crossing nearer the second pick", VPt(30, 50), OnCircle(VPt(60, 50), 20, 20),
       VPt(80, 50)},
      {"line then circle, other side", VPt(170, 50), OnCircle(VPt(60, 50), 20, 160), VPt(40, 50)},
      {"circle then line: the crossing nearer the second pick", OnCircle(VPt(60, 50), 20, 160), VPt(76, 50),
       VPt(80, 50)},
      {"circle then line, other side", OnCircle(VPt(60, 50), 20, 20), VPt(44, 50), VPt(40, 50)},
      {"a member of a block", VPt(170, 50), VPt(140, 30), VPt(140, 50)},
      {"on an extension", VPt(100, 30), VPt(165, 80), VPt(100, 80)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared per case so that Last() reflects only this case's messages.
    receiver->reports.clear();
    PSIntersectPoint* server = Start();
    Click(At(c.first));
    EXPECT_TRUE(IsOpen(server));
    EXPECT_TRUE(server->PicksSecond());
    Click(At(c.second));
    EXPECT_FALSE(IsOpen(server));
    EXPECT_EQ(receiver->Last(), UM_PS_ACCEPTED);
    // The tight tolerance holds because the crossing is computed, not taken from the clicked
    // pixel.
    EXPECT_NEAR(result.Distance(c.expected), 0, 1e-9);
    EXPECT_EQ(view->lastPoint, result);
  }
}

// The parallel line at y 65 never meets the horizontal one, so the second pick is refused and a
// third pick on vertical at (100, 20) gives (100, 50).
TEST_F(IntersectionSnapTest, ParallelLinesLeaveTheInputWaitingForAnotherSecondObject) {
  PSIntersectPoint* server = Start();
  Click(At(VPt(30, 50)));
  Click(At(VPt(60, 65)));
  EXPECT_TRUE(IsOpen(server));
  EXPECT_TRUE(server->PicksSecond());
  EXPECT_NE(receiver->Last(), UM_PS_ACCEPTED);
  Click(At(VPt(100, 20)));
  EXPECT_FALSE(IsOpen(server));
  EXPECT_NEAR(result.Distance(VPt(100, 50)), 0, 1e-9);
}

TEST_F(IntersectionSnapTest, MovesFollowTheCursorUntilAnIntersectionIsFound) {
  // With fast mode off, the first click asks for a second object instead of snapping.
  doc->switches.fastIsection = 0;
  PSIntersectPoint* server = Start();
  const POINT away = At(VPt(110, 30));
  Move(away);
  EXPECT_EQ(receiver->Last(), UM_PS_MOVED);
  // Before any object is picked, a move reports the cursor's own world point.
  EXPECT_EQ(result, World(away));
  Click(At(VPt(30, 50)));
  // Hovering the second object shows the intersection it would give.
  Move(At(VPt(100, 75)));
  EXPECT_NEAR(result.Distance(VPt(100, 50)), 0, 1e-9);
  EXPECT_TRUE(IsOpen(server));
}

TEST_F(IntersectionSnapTest, EscapeCancels) {
  PSIntersectPoint* server = Start();
  Click(At(VPt(30, 50)));
  view_test::sim::KeyPress(Hwnd(), "Esc", "\x1b");
  platform::ProcessPendingMessages();
  EXPECT_FALSE(IsOpen(server));
  EXPECT_EQ(receiver->Last(), UM_PS_CANCELLED);
}

TEST_F(IntersectionSnapTest, FastIntersectionTakesTheNearestCrossingWithOnePick) {
  // Each click below lies one unit off a real crossing of two segments, which one pick takes at
  // once.
  doc->switches.fastIsection = 1;
  struct Case {
    const char* name;
    VPt click;
    VPt expected;
  };
  const Case cases[] = {
      {"two lines", VPt(101, 51), VPt(100, 50)},
      {"line and circle", VPt(79, 51), VPt(80, 50)},
      {"a member of a block", VPt(139, 51), VPt(140, 50)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PSIntersectPoint* server = Start();
    Click(At(c.click));
    EXPECT_FALSE(IsOpen(server));
    EXPECT_EQ(receiver->Last(), UM_PS_ACCEPTED);
    EXPECT_NEAR(result.Distance(c.expected), 0, 1e-9);
  }

  // A crossing only on an extension is no fast crossing: the second pick
  // is asked for.
  PSIntersectPoint* server = Start();
  // The click at (155, 80) is on shortLine, whose only crossing with vertical is on its extension
  // at x 100.
  Click(At(VPt(155, 80)));
  EXPECT_TRUE(IsOpen(server));
  EXPECT_TRUE(server->PicksSecond());
}

// The crossing of the winner of the whole search, whatever the nested
// blocks found for themselves: the nearer crossing stands first at the top
// level, then inside a block, and a farther one in the other place.
class NearestCrossingTest : public CommandsTest {
 protected:
  void SetUp() override {
    CommandsTest::SetUp();
    Open();
  }
};

TEST_F(NearestCrossingTest, NestedBlocksDoNotReplaceTheWinnersCrossing) {
  // Both placements are run: the nearer line first at the top level, then inside a block, with a
  // farther line in the other place.
  for (const bool nearerInBlock : {false, true}) {
    SCOPED_TRACE(nearerInBlock ? "nearer in the block" : "nearer at the top");
    while (sheet->First()) sheet->Remove(sheet->First());
    DLine* first = AddLine(VPt(20, 50), VPt(180, 50));
    DLine* nearer = nullptr;
    if (nearerInBlock) {
      AddLine(VPt(103, 10), VPt(103, 90));
      auto* nested = static_cast<DBlock*>(sheet->Add(std::make_unique<DBlock>()));
      // At x 101.5 this line is nearer the pick (100, 50.5) than the lines at 103 and 104. It
      // crosses first at (101.5, 50), about 1.58 away.
      nearer = AddLineTo(nested, VPt(101.5, 10), VPt(101.5, 90));
      AddLineTo(nested, VPt(104, 10), VPt(104, 90));
    } else {
      nearer = AddLine(VPt(101.5, 10), VPt(101.5, 90));
      auto* nested = static_cast<DBlock*>(sheet->Add(std::make_unique<DBlock>()));
      AddLineTo(nested, VPt(103, 10), VPt(103, 90));
    }
    CheckNearestIsect check(*view, first);
    ASSERT_TRUE(check.FindClass());
    double distance = 0;
    // The distance written back must be that of the winner's crossing, not of any block-local
    // best.
    DObject* found = FindNearestWithin(*view, VPt(100, 50.5), &check, FrozenMembers::Include, &distance);
    EXPECT_EQ(found, nearer);
    EXPECT_EQ(check.Crossing(), VPt(101.5, 50));
    EXPECT_NEAR(distance, VPt(101.5, 50).Distance(VPt(100, 50.5)), 1e-12);
  }
}

// The intersection methods choose of two crossings the one nearer the
// second pick, whichever of the two objects the method runs on.
TEST_F(IntersectionSnapTest, OfTwoCrossingsTheSecondPickChoosesInBothOrders) {
  DCircle* other = AddCircle(VPt(90, 50), 20);  // crosses the circle at x = 75
  struct Case {
    const char* name;
    DObject* object;
    int32_t method;
    DObject* partner;
    VPt pick1;
    VPt pick2;
    VPt expected;
  };
  // The circles centred at x 60 and 90, both of radius 20, cross at x 75. Their crossings are at y
  // = 50 ± h, with h = sqrt(20² - 15²), about 13.23.
  const double h = std::sqrt(400.0 - 225.0);
  const Case cases[] = {
      {"line -> circle", horizontal, method::IntersectCircle, circle, VPt(41, 50), VPt(79, 50), VPt(80, 50)},
      {"line -> circle, reversed", horizontal, method::IntersectCircle, circle, VPt(79, 50), VPt(41, 50),
       VPt(40, 50)},
      {"circle -> line", circle, method::IntersectLine, horizontal, VPt(41, 50), VPt(79, 50), VPt(80, 50)},
      {"circle -> line, reversed", circle, method::IntersectLine, horizontal, VPt(79, 50), VPt(41, 50),
       VPt(40, 50)},
      {"circle -> circle", circle, method::IntersectCircle, other, VPt(75, 40), VPt(75, 60), VPt(75, 50 + h)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VPt a = c.pick1, b = c.pick2;
    // The pick pointers aim at local copies, so each case starts from its own picks.
    IsectParam isect;
    isect.pick1 = &a;
    isect.pick2 = &b;
    isect.other = c.partner;
    isect.client = view->GetSupervisor();
    EXPECT_GT(view->CallMethod(c.method, c.object, &isect), 0);
    // Only bit 0x100 of code is required; other bits are not checked.
    EXPECT_EQ(isect.code & 0x100, 0x100);
    EXPECT_NEAR(isect.chosen.Distance(c.expected), 0, 1e-9);
  }
}

}  // namespace
