// The parallel commands in a real window: at a typed distance on the
// side of the pick, and through points.

#include <gtest/gtest.h>

#include "commands/parallel_commands.h"
#include "model/properties/property_ids.h"
#include "tests/commands/constructor_fixture.h"

namespace {

namespace sim = platform::simulated;

class ParallelCommands : public commands_test::ConstructorTest {
 protected:
  DOCParallelDist* StartDist(const char* distance) {
    auto* c = Start<DOCParallelDist>(ParallelCommandGroup(), CM_PARALLEL_DIST);
    EXPECT_NE(c, nullptr);
    EXPECT_TRUE(AnswerParams(c, {distance}));
    return c;
  }
  // A press without a move before it: the object under the click may
  // differ from the last one hovered.
  void PressAt(VPt p) {
    sim::MousePress(Hwnd(), At(p), sim::Button::Left);
    sim::MouseRelease(Hwnd(), At(p), sim::Button::Left);
    platform::ProcessPendingMessages();
  }
  size_t Count() const { return Objects<DObject>(true).size(); }
};

TEST_F(ParallelCommands, AtADistanceOnThePickedSide) {
  DLine* base = AddLine(VPt(20, 50), VPt(180, 50));
  auto* c = StartDist("5");
  ASSERT_EQ(c->CurrentStepValue(), 1);
  MoveTo(VPt(60, 52));
  EXPECT_TRUE(c->PreviewShown());
  EXPECT_TRUE(ErasedPreviewLeavesBackBitmap(VPt(40, 60), VPt(80, 50)));
  ClickAt(VPt(60, 52));
  ASSERT_EQ(Objects<DLine>(true).size(), 2u);
  const DLine* above = Last<DLine>();
  EXPECT_EQ(above->t1, VPt(20, 55));
  EXPECT_EQ(above->t2, VPt(180, 55));
  // The next object, the same distance: below this time.
  EXPECT_EQ(c->CurrentStepValue(), 1);
  ClickAt(VPt(100, 48));
  ASSERT_EQ(Objects<DLine>(true).size(), 3u);
  EXPECT_EQ(Last<DLine>()->t1, VPt(20, 45));
  EXPECT_EQ(base->t1, VPt(20, 50));
  // Escape: back to the distance, which shows 5; cancel quits.
  Escape();
  EXPECT_EQ(c->CurrentStepValue(), 0);
  EXPECT_EQ(c->distance, 5);
  CancelParams(c);
  EXPECT_EQ(Running(), nullptr);
}

TEST_F(ParallelCommands, HoveringClonesOnlyWhenTheObjectChanges) {
  DLine* first = AddLine(VPt(20, 30), VPt(180, 30));
  DLine* second = AddLine(VPt(20, 70), VPt(180, 70));
  auto* c = StartDist("4");
  MoveTo(VPt(60, 32));
  DObject* copy = c->Object();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(c->source, first);
  MoveTo(VPt(90, 33));
  EXPECT_EQ(c->Object(), copy);  // the same clone, reshaped
  MoveTo(VPt(90, 72));
  EXPECT_EQ(c->source, second);
  EXPECT_EQ(Objects<DLine>(false).size(), 1u);  // the first copy went
  MoveTo(VPt(100, 50));  // empty space: no copy, nothing shown
  EXPECT_EQ(c->Object(), nullptr);
  EXPECT_TRUE(Objects<DLine>(false).empty());
  EXPECT_TRUE(BoxIsBackBitmap(VPt(20, 77), VPt(180, 73)));  // its preview went too

  // Hover the first line, then click the second without a move between:
  // the copy of the first must not stay behind.
  MoveTo(VPt(60, 32));
  ASSERT_EQ(c->source, first);
  PressAt(VPt(120, 72));
  ASSERT_EQ(Objects<DLine>(true).size(), 3u);
  EXPECT_EQ(Last<DLine>()->t1, VPt(20, 74));
  Stop();
  ExpectNothingUnfinished();
}

// A circle of radius 3 at distance 5 picked inside has no parallel: no
// copy is shown or committed, the input waits; outside it is radius 8.
TEST_F(ParallelCommands, ARefusedParallelIsNeitherShownNorCommitted) {
  DCircle* circle = AddCircle(Clicked(VPt(100, 50)), 3);  // a point a click gives
  auto* c = StartDist("5");
  MoveTo(VPt(100, 51.5));
  EXPECT_FALSE(c->PreviewShown());
  ClickAt(VPt(100, 51.5));
  EXPECT_EQ(Count(), 1u);
  EXPECT_EQ(Running(), c);
  EXPECT_EQ(c->CurrentStepValue(), 1);
  ClickAt(VPt(100, 53.5));
  ASSERT_EQ(Objects<DCircle>(true).size(), 2u);
  EXPECT_EQ(Last<DCircle>()->radius, 8);
  EXPECT_EQ(Last<DCircle>()->centre, circle->centre);

  // Through a point: the centre itself is refused, the input waits.
  Stop();
  auto* p = Start<DOCParallelPoint>(ParallelCommandGroup(), CM_PARALLEL_POINT);
  ASSERT_NE(p, nullptr);
  ClickAt(VPt(103, 50));
  ClickAt(VPt(100, 50));
  EXPECT_EQ(Objects<DCircle>(true).size(), 2u);
  EXPECT_EQ(Running(), p);
  ClickAt(VPt(110, 50));
  ASSERT_EQ(Objects<DCircle>(true).size(), 3u);
  EXPECT_NEAR(Last<DCircle>()->radius, Clicked(VPt(110, 50)).Distance(circle->centre), 1e-9);
}

TEST_F(ParallelCommands, ThroughPointsUntilEscape) {
  DLine* base = AddLine(VPt(20, 50), VPt(180, 50));
  doc->defaultObject.width.SetOwn(0.7);  // never applied by this command
  base->width.SetOwn(0.25);
  auto* c = Start<DOCParallelPoint>(ParallelCommandGroup(), CM_PARALLEL_POINT);
  ASSERT_NE(c, nullptr);
  MoveTo(VPt(60, 60));
  EXPECT_EQ(c->Object(), nullptr);  // no preview while picking
  ClickAt(VPt(60, 50));
  MoveTo(VPt(60, 70));
  EXPECT_TRUE(c->PreviewShown());
  EXPECT_TRUE(ErasedPreviewLeavesBackBitmap(VPt(30, 75), VPt(170, 65)));
  ClickAt(VPt(60, 70));
  ClickAt(VPt(90, 30));
  ASSERT_EQ(Objects<DLine>(true).size(), 3u);
  const std::vector<DLine*> lines = Objects<DLine>(true);
  EXPECT_EQ(lines[1]->t1.y, Clicked(VPt(60, 70)).y);
  EXPECT_EQ(lines[1]->t1.x, 20);
  EXPECT_EQ(lines[2]->t2.y, Clicked(VPt(90, 30)).y);
  EXPECT_EQ(*lines[2]->width.Value(), 0.25);
  EXPECT_TRUE(doc->IsDirty());
  Escape();
  EXPECT_EQ(Running(), nullptr);
  EXPECT_EQ(Objects<DLine>(true).size(), 3u);
}

TEST_F(ParallelCommands, ConstructionAidsKeepThePickedPropertiesOthersTakeTheDefaults) {
  auto* aids = new Group("Pomožne črte", 1);
  doc->groups.Append(aids);
  DLine* base = AddLine(VPt(20, 50), VPt(180, 50));
  base->width.SetOwn(0.25);
  doc->defaultObject.width.SetOwn(0.7);
  for (bool constAid : {true, false}) {
    SCOPED_TRACE(constAid);
    doc->switches.constAid = constAid ? 1 : 0;
    StartDist("5");
    ClickAt(VPt(60, 52));
    DLine* made = Last<DLine>();
    ASSERT_NE(made, base);
    EXPECT_EQ((made->flags & DObject::ConstructionAid) != 0, constAid);
    EXPECT_EQ(*made->width.Value(), constAid ? 0.25 : 0.7);
    Stop();
  }
}

// OK with a distance of 0 ends the command as a cancel does.
TEST_F(ParallelCommands, ZeroDistanceQuits) {
  AddLine(VPt(20, 50), VPt(180, 50));
  StartDist("0");
  EXPECT_EQ(Running(), nullptr);
  EXPECT_EQ(Count(), 1u);
}

}  // namespace
