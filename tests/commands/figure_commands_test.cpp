// The figure commands in a real window: rectangles and regular polygons
// from clicks and the pop-ups.

#include <gtest/gtest.h>

#include <cmath>

#include "commands/figure_commands.h"
#include "tests/commands/constructor_fixture.h"

namespace {

class FigureCommands : public commands_test::ConstructorTest {
 protected:
  std::vector<DBlock*> Figures() const { return Objects<DBlock>(true); }
  static VPt VertexOf(const DBlock* figure, int i) {
    const DObject* o = figure->First();
    while (i-- > 0) o = o->Next();
    return static_cast<const DLine*>(o)->t1;
  }
  // Every line of the figure ends where the next begins, the last at the first.
  static void ExpectClosed(const DBlock* figure) {
    for (const DObject* o = figure->First(); o; o = o->Next()) {
      const DObject* next = o->Next() ? o->Next() : figure->First();
      EXPECT_EQ(static_cast<const DLine*>(o)->t2, static_cast<const DLine*>(next)->t1);
    }
  }
};

TEST_F(FigureCommands, RectangleThroughTwoCornersRepeatsAndRefusesOnePoint) {
  auto* c = Start<DOCRectangle2Pts>(FigureCommandGroup(), CM_RECTANGLE_2PTS);
  ASSERT_NE(c, nullptr);
  ClickAt(VPt(20, 20));
  MoveTo(VPt(60, 50));
  EXPECT_TRUE(c->PreviewShown());
  EXPECT_TRUE(ErasedPreviewLeavesBackBitmap(VPt(20, 20), VPt(60, 50)));
  ClickAt(VPt(60, 50));
  ASSERT_EQ(Figures().size(), 1u);
  const DBlock* made = Figures()[0];
  ASSERT_EQ(made->Count(), 4);
  ExpectNear(VertexOf(made, 0), Clicked(VPt(20, 20)));
  ExpectNear(VertexOf(made, 2), Clicked(VPt(60, 50)));
  EXPECT_EQ(VertexOf(made, 1), VPt(VertexOf(made, 2).x, VertexOf(made, 0).y));
  ExpectClosed(made);
  // The next one: a new first corner; the same corner twice is refused and
  // the opposite corner asked again.
  EXPECT_EQ(c->CurrentStepValue(), 0);
  ClickAt(VPt(100, 30));
  ClickAt(VPt(100, 30));
  EXPECT_EQ(Figures().size(), 1u);
  EXPECT_EQ(c->CurrentStepValue(), 1);
  ClickAt(VPt(130, 60));
  EXPECT_EQ(Figures().size(), 2u);
  // Escape: back to the first corner, then the command quits.
  ClickAt(VPt(150, 30));
  Escape();
  EXPECT_EQ(Running(), c);
  Escape();
  EXPECT_EQ(Running(), nullptr);
  EXPECT_EQ(Figures().size(), 2u);
}

TEST_F(FigureCommands, RectangleFromSizesKeepsThemAndRefusesTwoZeros) {
  auto* c = Start<DOCRectanglePtXY>(FigureCommandGroup(), CM_RECTANGLE_PT_XY);
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(AnswerParams(c, {"0", "0"}));
  EXPECT_EQ(c->CurrentStepValue(), 0);  // one point is no rectangle
  EXPECT_NE(c->ParamsFrame(), nullptr);
  EXPECT_FALSE(AnswerParams(c, {"", "1"}));  // a size must be typed
  CancelParams(c);
  EXPECT_EQ(Running(), nullptr);

  c = Start<DOCRectanglePtXY>(FigureCommandGroup(), CM_RECTANGLE_PT_XY);
  ASSERT_TRUE(AnswerParams(c, {"-30", "0"}));  // one zero size stays allowed
  ClickAt(VPt(100, 50));
  ASSERT_EQ(Figures().size(), 1u);
  const VPt corner = Clicked(VPt(100, 50));
  ExpectNear(VertexOf(Figures()[0], 1), VPt(corner.x - 30, corner.y));
  ExpectNear(VertexOf(Figures()[0], 2), VPt(corner.x - 30, corner.y));
  // The next one: only a new corner, with the same sizes.
  EXPECT_EQ(c->CurrentStepValue(), 1);
  ASSERT_TRUE(AnswerParams(c, {}) == false);
  ClickAt(VPt(150, 20));
  ASSERT_EQ(Figures().size(), 2u);
  ExpectNear(VertexOf(Figures()[1], 1), VPt(Clicked(VPt(150, 20)).x - 30, Clicked(VPt(150, 20)).y));
  Escape();  // the corner: back to the sizes, which show the last ones
  EXPECT_EQ(c->CurrentStepValue(), 0);
  EXPECT_EQ(c->width, -30);
}

TEST_F(FigureCommands, PolygonOnABaseAndAboutACentre) {
  auto* base = Start<DOCNShapeBaseLine>(FigureCommandGroup(), CM_NSHAPE_BASE_LINE);
  ASSERT_NE(base, nullptr);
  ASSERT_TRUE(AnswerParams(base, {"6"}));
  ClickAt(VPt(40, 20));
  MoveTo(VPt(60, 20));
  EXPECT_TRUE(ErasedPreviewLeavesBackBitmap(VPt(30, 10), VPt(70, 60)));
  ClickAt(VPt(60, 20));
  ASSERT_EQ(Figures().size(), 1u);
  const DBlock* hexagon = Figures()[0];
  ASSERT_EQ(hexagon->Count(), 6);
  ExpectClosed(hexagon);
  const VPt a = Clicked(VPt(40, 20)), b = Clicked(VPt(60, 20));
  const double side = a.Distance(b);
  EXPECT_GT(VertexOf(hexagon, 3).y, a.y + side);  // left of A->B: above it
  ExpectNear(VertexOf(hexagon, 3), VPt(b.x, b.y + side * std::sqrt(3.0)), 1e-9);
  // The next: a new A with the same count.
  EXPECT_EQ(base->CurrentStepValue(), 1);
  ClickAt(VPt(120, 20));
  ClickAt(VPt(140, 20));
  ASSERT_EQ(Figures().size(), 2u);
  EXPECT_EQ(Figures()[1]->Count(), 6);
  // B on A: refused, B asked again.
  ClickAt(VPt(160, 60));
  ClickAt(VPt(160, 60));
  EXPECT_EQ(Figures().size(), 2u);
  EXPECT_EQ(base->CurrentStepValue(), 2);
  Escape();
  Escape();  // A: back to the count, which shows 6
  EXPECT_EQ(base->CurrentStepValue(), 0);
  EXPECT_EQ(base->n, 6);

  auto* centred = Start<DOCNShapeCenPt>(FigureCommandGroup(), CM_NSHAPE_CEN_PT);
  ASSERT_NE(centred, nullptr);
  EXPECT_EQ(Running(), centred);
  ASSERT_TRUE(AnswerParams(centred, {"4"}));
  ClickAt(VPt(100, 50));
  ClickAt(VPt(120, 50));
  ASSERT_EQ(Figures().size(), 3u);
  const DBlock* square = Figures()[2];
  const VPt centre = Clicked(VPt(100, 50)), first = Clicked(VPt(120, 50));
  ExpectNear(VertexOf(square, 0), first);
  ExpectNear(VertexOf(square, 1), VPt(centre.x, centre.y + first.x - centre.x));
  ExpectNear(VertexOf(square, 2), VPt(2 * centre.x - first.x, centre.y));
}

// Counts below 3 or above 1000 (or not whole numbers) open the pop-up again.
TEST_F(FigureCommands, TheVertexCountIsBounded) {
  auto* c = Start<DOCNShapeBaseLine>(FigureCommandGroup(), CM_NSHAPE_BASE_LINE);
  for (const char* count : {"2", "1001", "2000000000", "-5"}) {
    SCOPED_TRACE(count);
    ASSERT_TRUE(AnswerParams(c, {count}));
    EXPECT_EQ(c->CurrentStepValue(), 0);
    EXPECT_NE(c->ParamsFrame(), nullptr);
    EXPECT_LE(c->Count(), 1000);
  }
  EXPECT_FALSE(AnswerParams(c, {"3.5"}));
  EXPECT_FALSE(AnswerParams(c, {"99999999999"}));
  CancelParams(c);
  c = Start<DOCNShapeBaseLine>(FigureCommandGroup(), CM_NSHAPE_BASE_LINE);
  ASSERT_TRUE(AnswerParams(c, {"1000"}));
  EXPECT_EQ(c->CurrentStepValue(), 1);
  ClickAt(VPt(100, 10));
  ClickAt(VPt(100.5, 10));
  ASSERT_EQ(Figures().size(), 1u);
  EXPECT_EQ(Figures()[0]->Count(), 1000);
}

// The copy that starts the next figure takes nothing of the finished
// one's marking: with automatic marking the finished one alone is marked.
TEST_F(FigureCommands, AutomaticMarkingMarksOnlyTheFinishedFigure) {
  view->autoMark = true;
  auto* c = Start<DOCRectangle2Pts>(FigureCommandGroup(), CM_RECTANGLE_2PTS);
  ClickAt(VPt(20, 20));
  ClickAt(VPt(40, 40));
  ASSERT_EQ(Figures().size(), 1u);
  EXPECT_TRUE(view->marked.Contains(Figures()[0]));
  DObject* next = c->Object();
  ASSERT_NE(next, nullptr);
  EXPECT_FALSE(next->IsMarked());
  EXPECT_FALSE(next->IsLive());
  ClickAt(VPt(60, 20));
  ClickAt(VPt(80, 40));
  ASSERT_EQ(Figures().size(), 2u);
  EXPECT_FALSE(Figures()[0]->IsMarked());
  EXPECT_TRUE(Figures()[1]->IsMarked());
  Stop();
  ExpectNothingUnfinished();
  EXPECT_EQ(view->marked.Count(), 1);
}

}  // namespace
