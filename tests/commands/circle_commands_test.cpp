// The circle commands in a real window: full circles and, with the arc
// switch on, arcs, with Space reversing them.

#include <gtest/gtest.h>

#include "commands/circle_commands.h"
#include "commands/construction_geometry.h"
#include "model/geometry_constants.h"
#include "tests/commands/constructor_fixture.h"

namespace {

class CircleCommands : public commands_test::ConstructorTest {
 protected:
  std::vector<DCircle*> Circles() const { return Objects<DCircle>(true); }
  template <class C>
  C* StartCircle(uint32_t id) {
    return Start<C>(CircleCommandGroup(), id);
  }
  static void ExpectWhole(const DCircle* c) {
    EXPECT_EQ(c->start, Angle0);
    EXPECT_EQ(c->end, Angle360);
  }
};

TEST_F(CircleCommands, CentreAndPointWholeAndAsAnArc) {
  auto* c = StartCircle<DOCCircleCenterPnt>(CM_CIRCLE_CENTER_PNT);
  ASSERT_NE(c, nullptr);
  ClickAt(VPt(100, 50));
  MoveTo(VPt(120, 50));
  EXPECT_TRUE(ErasedPreviewLeavesBackBitmap(VPt(75, 75), VPt(125, 25)));
  ClickAt(VPt(120, 50));
  ASSERT_EQ(Circles().size(), 1u);
  ExpectNear(Circles()[0]->centre, Clicked(VPt(100, 50)));
  EXPECT_NEAR(Circles()[0]->radius, Clicked(VPt(100, 50)).Distance(Clicked(VPt(120, 50))), 1e-9);
  ExpectWhole(Circles()[0]);
  EXPECT_EQ(c->CurrentStepValue(), 0);

  // The centre on the point: no circle; the command asks for the centre.
  ClickAt(VPt(40, 40));
  ClickAt(VPt(40, 40));
  EXPECT_EQ(Circles().size(), 1u);
  EXPECT_EQ(c->CurrentStepValue(), 0);
  EXPECT_EQ(Running(), c);

  // Arcs: the point on the circle starts the arc, B ends it; Space while
  // B is asked reverses it, for the next arcs too.
  doc->switches.arc = 1;
  ClickAt(VPt(100, 50));
  ClickAt(VPt(120, 50));
  EXPECT_EQ(c->CurrentStepValue(), DOCCircle::ArcStepValue);
  ClickAt(VPt(100, 80));
  ASSERT_EQ(Circles().size(), 2u);
  EXPECT_NEAR(Circles()[1]->start.Degrees(), 0, 1e-9);
  EXPECT_NEAR(Circles()[1]->end.Degrees(), 90, 1e-9);
  ClickAt(VPt(100, 50));
  ClickAt(VPt(120, 50));
  MoveTo(VPt(100, 80));
  Space();
  EXPECT_TRUE(c->Reversed());
  EXPECT_NEAR(c->Circle()->start.Degrees(), 90, 1e-9);  // the preview follows
  ClickAt(VPt(100, 80));
  EXPECT_NEAR(Circles()[2]->start.Degrees(), 90, 1e-9);
  EXPECT_NEAR(Circles()[2]->end.Degrees(), 0, 1e-9);
  // The next circle starts whole and keeps the reversal.
  ExpectWhole(c->Circle());
  ClickAt(VPt(60, 50));
  ClickAt(VPt(80, 50));
  ClickAt(VPt(60, 70));
  EXPECT_NEAR(Circles()[3]->start.Degrees(), 90, 1e-9);
  // Escape from B and from the point goes back to the centre; there it quits.
  ClickAt(VPt(60, 50));
  ClickAt(VPt(80, 50));
  Escape();
  EXPECT_EQ(c->CurrentStepValue(), 0);
  Escape();
  EXPECT_EQ(Running(), nullptr);
  EXPECT_EQ(Circles().size(), 4u);
}

TEST_F(CircleCommands, ThroughThreePointsAndTheirArc) {
  auto* c = StartCircle<DOCCircle3Pts>(CM_CIRCLE_3PTS);
  const VPt p1(120, 50), p2(100, 70), p3(80, 50);
  ClickAt(p1);
  MoveTo(p2);
  EXPECT_TRUE(ErasedPreviewLeavesBackBitmap(VPt(95, 75), VPt(125, 45)));
  ClickAt(p2);
  MoveTo(p3);
  EXPECT_TRUE(ErasedPreviewLeavesBackBitmap(VPt(75, 75), VPt(125, 25)));
  ClickAt(p3);
  ASSERT_EQ(Circles().size(), 1u);
  const construction::Circle want = construction::CircleThrough(Clicked(p1), Clicked(p2), Clicked(p3));
  ExpectNear(Circles()[0]->centre, want.centre);
  EXPECT_NEAR(Circles()[0]->radius, want.radius, 1e-9);
  ExpectWhole(Circles()[0]);

  // On one line: nothing; P3 is asked again.
  ClickAt(VPt(20, 20));
  ClickAt(VPt(40, 20));
  ClickAt(VPt(60, 20));
  EXPECT_EQ(Circles().size(), 1u);
  EXPECT_EQ(c->CurrentStepValue(), 2);
  Escape();
  EXPECT_EQ(c->CurrentStepValue(), 0);

  // The arc from P2 counter-clockwise through P3 to P1; Space changes
  // nothing here.
  doc->switches.arc = 1;
  ClickAt(p1);
  ClickAt(p2);
  Space();
  ClickAt(p3);
  ASSERT_EQ(Circles().size(), 2u);
  EXPECT_NEAR(Circles()[1]->start.Degrees(), 90, 0.5);
  EXPECT_NEAR(Circles()[1]->end.Degrees(), 0, 0.5);
}

TEST_F(CircleCommands, RadiusAndTwoPoints) {
  auto* c = StartCircle<DOCCirclePtsRadius>(CM_CIRCLE_PTS_RADIUS);
  // A radius of 0 or less is no circle: the pop-up opens again.
  for (const char* radius : {"0", "-4"}) {
    ASSERT_TRUE(AnswerParams(c, {radius}));
    EXPECT_EQ(c->CurrentStepValue(), 0);
    EXPECT_NE(c->ParamsFrame(), nullptr);
  }
  ASSERT_TRUE(AnswerParams(c, {"10"}));
  const VPt p1(94, 50), p2(106, 50);
  ClickAt(p1);
  ClickAt(VPt(140, 50));  // farther than twice the radius: asked again
  EXPECT_EQ(Circles().size(), 0u);
  EXPECT_EQ(c->CurrentStepValue(), 2);
  MoveTo(p2);
  EXPECT_TRUE(ErasedPreviewLeavesBackBitmap(VPt(88, 70), VPt(112, 48)));
  ClickAt(p2);
  ASSERT_EQ(Circles().size(), 1u);
  EXPECT_EQ(Circles()[0]->radius, 10);
  ExpectNear(Circles()[0]->centre, VPt(100, Clicked(p1).y + 8));  // left of P1->P2
  // The next: a new P1, the same radius. Escape: P1, then the pop-up.
  EXPECT_EQ(c->CurrentStepValue(), 1);
  ClickAt(p1);
  Escape();
  EXPECT_EQ(c->CurrentStepValue(), 1);
  Escape();
  EXPECT_EQ(c->CurrentStepValue(), 0);
  EXPECT_EQ(c->radius, 10);

  // Arcs: the shorter arc from P1 to P2; Space gives the longer one.
  doc->switches.arc = 1;
  ASSERT_TRUE(AnswerParams(c, {"10"}));
  ClickAt(p1);
  ClickAt(p2);
  ASSERT_EQ(Circles().size(), 2u);
  const double shortStart = Circles()[1]->start.Degrees(), shortEnd = Circles()[1]->end.Degrees();
  EXPECT_LT(shortStart, shortEnd);
  EXPECT_LT(shortEnd - shortStart, 180);
  ClickAt(p1);
  MoveTo(p2);
  Space();
  ClickAt(p2);
  ASSERT_EQ(Circles().size(), 3u);
  EXPECT_EQ(Circles()[2]->start.Degrees(), shortEnd);
  EXPECT_EQ(Circles()[2]->end.Degrees(), shortStart);
}

TEST_F(CircleCommands, RadiusAndCentre) {
  auto* c = StartCircle<DOCCircleCenterRadius>(CM_CIRCLE_CENTER_RADIUS);
  ASSERT_TRUE(AnswerParams(c, {"0"}));  // no circle: the pop-up again
  EXPECT_EQ(c->CurrentStepValue(), 0);
  ASSERT_TRUE(AnswerParams(c, {"15"}));
  ClickAt(VPt(100, 50));  // arcs off: finished at once
  ASSERT_EQ(Circles().size(), 1u);
  EXPECT_EQ(Circles()[0]->radius, 15);
  EXPECT_EQ(c->CurrentStepValue(), 1);  // a new centre, the same radius
  ClickAt(VPt(150, 50));
  ASSERT_EQ(Circles().size(), 2u);
  EXPECT_EQ(Circles()[1]->radius, 15);

  // Arcs: the centre, then A and B; Escape from B goes to the centre,
  // whose next arc asks for A again.
  doc->switches.arc = 1;
  ClickAt(VPt(100, 50));
  ClickAt(VPt(120, 50));
  EXPECT_TRUE(c->arcPhase);
  Escape();
  EXPECT_EQ(c->CurrentStepValue(), 1);
  ClickAt(VPt(100, 50));
  EXPECT_FALSE(c->arcPhase);
  ClickAt(VPt(100, 70));
  MoveTo(VPt(80, 50));
  EXPECT_TRUE(ErasedPreviewLeavesBackBitmap(VPt(80, 70), VPt(120, 30)));
  ClickAt(VPt(80, 50));
  ASSERT_EQ(Circles().size(), 3u);
  EXPECT_NEAR(Circles()[2]->start.Degrees(), 90, 1e-9);
  EXPECT_NEAR(Circles()[2]->end.Degrees(), 180, 1e-9);
  Escape();  // the centre: back to the pop-up
  EXPECT_EQ(c->CurrentStepValue(), 0);
  EXPECT_EQ(c->radius, 15);
  CancelParams(c);
  EXPECT_EQ(Running(), nullptr);
}

// A radius not above a millionth counts as zero: typed, the pop-up opens
// again; from typed points, nothing is committed.
TEST_F(CircleCommands, ARadiusNotAboveAMillionthIsNoCircle) {
  auto* c = StartCircle<DOCCircleCenterRadius>(CM_CIRCLE_CENTER_RADIUS);
  for (const char* radius : {"0.000001", "1e-9"}) {
    ASSERT_TRUE(AnswerParams(c, {radius}));
    EXPECT_EQ(c->CurrentStepValue(), 0) << radius;
    EXPECT_NE(c->ParamsFrame(), nullptr) << radius;
  }
  ASSERT_TRUE(AnswerParams(c, {"0.0000011"}));
  EXPECT_EQ(c->CurrentStepValue(), 1);
  Stop();
  auto* p = StartCircle<DOCCircleCenterPnt>(CM_CIRCLE_CENTER_PNT);
  ASSERT_NE(p, nullptr);
  ASSERT_TRUE(TypePoint(VPt(10, 10)));
  ASSERT_TRUE(TypePoint(VPt(10.0000005, 10)));
  EXPECT_TRUE(Circles().empty());
}

// A restart copy takes the finished circle's geometry, never its marking:
// committed with automatic marking on, only the finished one is marked,
// and the next one is neither marked nor live.
TEST_F(CircleCommands, TheNextCircleIsNotMarked) {
  view->autoMark = true;
  auto* c = StartCircle<DOCCircleCenterRadius>(CM_CIRCLE_CENTER_RADIUS);
  ASSERT_TRUE(AnswerParams(c, {"5"}));
  ClickAt(VPt(50, 50));
  ASSERT_EQ(Circles().size(), 1u);
  EXPECT_TRUE(view->marked.Contains(Circles()[0]));
  EXPECT_FALSE(c->Circle()->IsMarked());
  view->autoMark = false;
  ClickAt(VPt(80, 50));
  ASSERT_EQ(Circles().size(), 2u);
  EXPECT_FALSE(Circles()[1]->IsMarked());
}

// A command whose window closes while it runs takes its unfinished
// circle out of the drawing.
TEST_F(CircleCommands, ClosingTheWindowLeavesNothingUnfinished) {
  auto* c = StartCircle<DOCCircle3Pts>(CM_CIRCLE_3PTS);
  ASSERT_NE(c, nullptr);
  ClickAt(VPt(20, 20));
  ClickAt(VPt(60, 20));
  ClickAt(VPt(40, 40));
  ClickAt(VPt(100, 20));  // a second circle under way
  DODList::Instance().SetTarget(nullptr);
  view.reset();
  platform::ProcessPendingMessages();
  EXPECT_EQ(Running(), nullptr);
  EXPECT_EQ(Circles().size(), 1u);
  EXPECT_TRUE(Objects<DCircle>(false).empty());
}

}  // namespace
