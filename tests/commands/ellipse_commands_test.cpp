// The ellipse commands in a real window: from three points and from typed
// semi-axes, whole and, with the arc switch on, as arcs.

#include <gtest/gtest.h>

#include <cmath>

#include "commands/construction_geometry.h"
#include "commands/ellipse_commands.h"
#include "model/geometry_constants.h"
#include "tests/commands/constructor_fixture.h"

namespace {

class EllipseCommands : public commands_test::ConstructorTest {
 protected:
  std::vector<DEllipse*> Ellipses() const { return Objects<DEllipse>(true); }
};

TEST_F(EllipseCommands, FromThreePoints) {
  auto* c = Start<DOCEllipse3Pts>(EllipseCommandGroup(), CM_ELLIPSE_3PTS);
  ASSERT_NE(c, nullptr);
  ClickAt(VPt(100, 50));
  MoveTo(VPt(130, 50));  // the axis line through the centre
  EXPECT_TRUE(ErasedPreviewLeavesBackBitmap(VPt(69, 52), VPt(131, 48)));
  ClickAt(VPt(130, 50));
  MoveTo(VPt(110, 65));
  EXPECT_TRUE(ErasedPreviewLeavesBackBitmap(VPt(69, 66), VPt(131, 34)));
  ClickAt(VPt(110, 65));
  ASSERT_EQ(Ellipses().size(), 1u);
  const DEllipse* made = Ellipses()[0];
  const construction::EllipseAxes want =
      construction::EllipseFromPoints(Clicked(VPt(100, 50)), Clicked(VPt(130, 50)), Clicked(VPt(110, 65)));
  ExpectNear(made->centre, Clicked(VPt(100, 50)));
  EXPECT_NEAR(made->a, want.a, 1e-9);
  EXPECT_NEAR(made->b, want.b, 1e-9);
  EXPECT_NEAR(made->rotation.Degrees(), want.inclination.Degrees(), 1e-9);
  EXPECT_EQ(made->end, Angle360);
  EXPECT_EQ(c->CurrentStepValue(), 0);

  // A second point on the axis: no ellipse, back to the centre.
  ClickAt(VPt(40, 30));
  ClickAt(VPt(60, 30));
  ClickAt(VPt(70, 30));
  EXPECT_EQ(Ellipses().size(), 1u);
  EXPECT_EQ(c->CurrentStepValue(), 0);
  EXPECT_EQ(Running(), c);
  // Escape at any step goes back to the centre; there it quits.
  ClickAt(VPt(40, 30));
  ClickAt(VPt(60, 30));
  Escape();
  EXPECT_EQ(c->CurrentStepValue(), 0);
  Escape();
  EXPECT_EQ(Running(), nullptr);
}

TEST_F(EllipseCommands, ArcsFromThreePointsWithSpaceReversing) {
  doc->switches.arc = 1;
  auto* c = Start<DOCEllipse3Pts>(EllipseCommandGroup(), CM_ELLIPSE_3PTS);
  for (bool space : {false, true}) {
    SCOPED_TRACE(space);
    ClickAt(VPt(100, 50));
    ClickAt(VPt(130, 50));
    ClickAt(VPt(100, 65));
    EXPECT_EQ(c->CurrentStepValue(), DOCEllipse::ArcStepValue);
    EXPECT_FALSE(c->arcPhase);
    ClickAt(VPt(130, 50));  // A on the major axis
    EXPECT_TRUE(c->arcPhase);
    MoveTo(VPt(100, 80));
    EXPECT_TRUE(ErasedPreviewLeavesBackBitmap(VPt(69, 66), VPt(131, 34)));
    if (space) Space();
    ClickAt(VPt(100, 80));
  }
  ASSERT_EQ(Ellipses().size(), 2u);
  EXPECT_NEAR(Ellipses()[0]->start.Degrees(), 0, 1e-9);
  EXPECT_NEAR(Ellipses()[0]->end.Degrees(), 90, 1e-9);
  EXPECT_NEAR(Ellipses()[1]->start.Degrees(), 90, 1e-9);
  EXPECT_NEAR(Ellipses()[1]->end.Degrees(), 0, 1e-9);
  EXPECT_TRUE(c->reversed);
  // The next starts whole.
  EXPECT_EQ(c->Ellipse()->start, Angle0);
  EXPECT_EQ(c->Ellipse()->end, Angle360);
  // A flat ellipse is refused when B is accepted: back to the centre.
  ClickAt(VPt(40, 30));
  ClickAt(VPt(60, 30));
  ClickAt(VPt(70, 30));
  ClickAt(VPt(60, 30));
  ClickAt(VPt(40, 40));
  EXPECT_EQ(Ellipses().size(), 2u);
  EXPECT_EQ(c->CurrentStepValue(), 0);
}

TEST_F(EllipseCommands, FromTypedSemiAxes) {
  auto* c = Start<DOCEllipseEdit>(EllipseCommandGroup(), CM_ELLIPSE_EDIT);
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(AnswerParams(c, {"20", "-10", "30"}));  // a negative semi-axis stays as typed
  MoveTo(VPt(100, 50));
  EXPECT_TRUE(ErasedPreviewLeavesBackBitmap(VPt(75, 70), VPt(125, 30)));
  ClickAt(VPt(100, 50));
  ASSERT_EQ(Ellipses().size(), 1u);
  EXPECT_EQ(Ellipses()[0]->a, 20);
  EXPECT_EQ(Ellipses()[0]->b, -10);
  EXPECT_NEAR(Ellipses()[0]->rotation.Degrees(), 30, 1e-12);
  ExpectNear(Ellipses()[0]->centre, Clicked(VPt(100, 50)));
  // The next: a new centre with the same values.
  EXPECT_EQ(c->CurrentStepValue(), 1);
  ClickAt(VPt(150, 50));
  ASSERT_EQ(Ellipses().size(), 2u);
  EXPECT_EQ(Ellipses()[1]->a, 20);
  // Escape: the centre goes back to the pop-up, which shows the values.
  Escape();
  EXPECT_EQ(c->CurrentStepValue(), 0);
  // a = 0: after the centre, the centre again; Escape reopens the pop-up.
  ASSERT_TRUE(AnswerParams(c, {"0", "10", "0"}));
  ClickAt(VPt(60, 50));
  EXPECT_EQ(Ellipses().size(), 2u);
  EXPECT_EQ(c->CurrentStepValue(), 1);
  Escape();
  EXPECT_EQ(c->CurrentStepValue(), 0);
  EXPECT_NE(c->ParamsFrame(), nullptr);

  // Arcs: the centre, then A and B.
  doc->switches.arc = 1;
  ASSERT_TRUE(AnswerParams(c, {"20", "10", "0"}));
  ClickAt(VPt(100, 50));
  ClickAt(VPt(100, 70));
  ClickAt(VPt(80, 50));
  ASSERT_EQ(Ellipses().size(), 3u);
  EXPECT_NEAR(Ellipses()[2]->start.Degrees(), 90, 1e-9);
  EXPECT_NEAR(Ellipses()[2]->end.Degrees(), 180, 1e-9);
  CancelParams(c);
  Escape();
  Escape();
  EXPECT_EQ(Running(), nullptr);
}

TEST_F(EllipseCommands, TheNextEllipseIsNotMarkedAndAQuitLeavesNothingUnfinished) {
  view->autoMark = true;
  auto* c = Start<DOCEllipseEdit>(EllipseCommandGroup(), CM_ELLIPSE_EDIT);
  ASSERT_TRUE(AnswerParams(c, {"8", "4", "0"}));
  ClickAt(VPt(50, 50));
  ASSERT_EQ(Ellipses().size(), 1u);
  EXPECT_TRUE(view->marked.Contains(Ellipses()[0]));
  EXPECT_FALSE(c->Ellipse()->IsMarked());
  EXPECT_FALSE(c->Ellipse()->IsLive());
  // Another drawing command takes the window: this one quits.
  DODList::Instance().QuitConflicting(&EllipseCommandGroup());
  platform::ProcessPendingMessages();
  EXPECT_EQ(Running(), nullptr);
  ExpectNothingUnfinished();
}

}  // namespace
