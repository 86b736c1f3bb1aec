// A hatch's contour from the outline found around a pick: corners become
// vertices, and a contour too large for the file's count is refused aloud.
#include <gtest/gtest.h>

#include <cfloat>
#include <memory>
#include <vector>

#include "annotation/boundary/build_contour_parts.h"
#include "annotation/hatch/d_sraf.h"
#include "model/contour/contour.h"
#include "model/objects/d_circle.h"
#include "model/objects/d_line.h"
#include "tests/model/objects/line_fixture.h"

namespace {

// Fixture that builds figures from lines and circles in the root block of the line fixture.
class BuildContour : public LineTest {
 protected:
  void Rectangle(double x0, double y0, double x1, double y1) {
    const VPt c[] = {VPt(x0, y0), VPt(x1, y0), VPt(x1, y1), VPt(x0, y1)};
    // Four lines, the last one going from the fourth corner back to the first through (i + 1) % 4.
    for (int i = 0; i < 4; ++i) root_.Add(std::make_unique<DLine>(c[i], c[(i + 1) % 4]));
  }
  void Circle(VPt centre, double r) {
    auto circle = std::make_unique<DCircle>();
    circle->centre = centre;
    circle->radius = r;
    circle->start = Angle(0, true);
    circle->end = Angle(360, true);
    root_.Add(std::move(circle));
  }
  Contour contour_;
};

// The pick at (5, 50) lies between the rectangle and the circle, so the single contour has the
// rectangle as outline and the circle as island.
TEST_F(BuildContour, OutlineAndIslandBecomeOneVertexSequenceThroughTheOutlineStart) {
  Rectangle(0, 0, 100, 100);
  Circle(VPt(50, 50), 20);
  ASSERT_EQ(BuildContourParts(root_, VPt(5, 50), contour_, nullptr), 1);
  // 4 corners, closed, back to the start; 72 chords, closed, back.
  ASSERT_EQ(contour_.Count(), (4 + 2) + (72 + 2));
  for (int i = 0; i < contour_.Count(); ++i) EXPECT_EQ(contour_[i].Kind(), 1) << i;
  const VPt start = contour_[0].start;
  // Index 4 closes the outline at its start, and index 5 repeats the start as the step into the
  // island.
  EXPECT_EQ(contour_[4].start, start);
  EXPECT_EQ(contour_[5].start, start);
  EXPECT_NEAR(contour_[6].start.Distance(VPt(50, 50)), 20, 1e-9);
  // 6 + 72 = 78 closes the circle's chords at their first point, and 79 steps back to the
  // outline's start.
  EXPECT_EQ(contour_[78].start, contour_[6].start);
  EXPECT_EQ(contour_[79].start, start);
  EXPECT_TRUE(messages_->Messages().empty());
}

// The start point of every part, in order, so whole sequences can be compared.
std::vector<VPt> Starts(const Contour& contour) {
  std::vector<VPt> points;
  for (int i = 0; i < contour.Count(); ++i) points.push_back(contour[i].start);
  return points;
}

TEST(JoinHatchRings, RingsAreClosedAndReturnToTheOutlineStart) {
  const VPt a0(0, 0), a1(10, 0), a2(10, 10), a3(0, 10);
  const VPt b0(2, 2), b1(4, 2), b2(3, 4);
  const VPt c0(6, 6), c1(8, 6), c2(7, 8);
  const VPt pick(1, 1);
  struct Case {
    const char* name;
    HatchPolygons polygons;
    JoinedRings result;
    std::vector<VPt> expected;
  };
  // Each island goes in as the outline's start, the island's closed ring, and the outline's start
  // again. Rings given open get closed, and rings already closed are not closed twice.
  const Case cases[] = {
      {"closed rings as the search gives them", {{a0, a1, a2, a3, a0}, {b0, b1, b2, b0}}, JoinedRings::Joined,
       {a0, a1, a2, a3, a0, a0, b0, b1, b2, b0, a0}},
      {"open rings", {{a0, a1, a2, a3}, {b0, b1, b2}}, JoinedRings::Joined,
       {a0, a1, a2, a3, a0, a0, b0, b1, b2, b0, a0}},
      {"two islands", {{a0, a1, a2, a3}, {b0, b1, b2}, {c0, c1, c2}}, JoinedRings::Joined,
       {a0, a1, a2, a3, a0, a0, b0, b1, b2, b0, a0, c0, c1, c2, c0, a0}},
      {"empty outline: the pick inside the first island", {{}, {b0, b1, b2}}, JoinedRings::Joined,
       {b0, b1, b2, b0, b0, pick, pick, b0}},
      {"empty outline alone", {{}}, JoinedRings::Nothing, {}},
      {"nothing", {}, JoinedRings::Nothing, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HatchPolygons polygons = c.polygons;
    Contour contour;
    // The (99, 99) part never shows in any expected list, so JoinHatchRings replaces what the
    // contour held, even when it returns Nothing.
    contour.Append(std::make_unique<ContourPart>(VPt(99, 99)));
    EXPECT_EQ(JoinHatchRings(polygons, pick, contour), c.result);
    EXPECT_EQ(Starts(contour), c.expected);
  }
}

// The steps between the rings must cancel: with two islands, the triangle
// of the outline's start and the islands' starts is still hatched.
TEST(JoinHatchRings, StepsBetweenIslandsLeaveNoHole) {
  // The outline's start (0, 0) and the islands' starts (60, 10) and (10, 60) span a triangle that
  // holds (30, 30).
  HatchPolygons polygons = {{VPt(0, 0), VPt(100, 0), VPt(100, 100), VPt(0, 100)},
                            {VPt(60, 10), VPt(70, 10), VPt(70, 20), VPt(60, 20)},
                            {VPt(10, 60), VPt(20, 60), VPt(20, 70), VPt(10, 70)}};
  DSraf hatch;
  ASSERT_EQ(JoinHatchRings(polygons, VPt(5, 5), hatch.contour), JoinedRings::Joined);
  const VirtCoordSystem identity;
  // A distance of 0 means the point is inside the hatch, and DBL_MAX means it falls in an island.
  EXPECT_EQ(hatch.Distance(identity, VPt(30, 30)), 0.0);
  EXPECT_EQ(hatch.Distance(identity, VPt(90, 90)), 0.0);
  EXPECT_EQ(hatch.Distance(identity, VPt(65, 15)), DBL_MAX);
  EXPECT_EQ(hatch.Distance(identity, VPt(15, 65)), DBL_MAX);
}

TEST(JoinHatchRings, MoreThanAContourHoldsIsRefused) {
  std::vector<VPt> ring;
  // Corners (i, i % 2) zigzag so no two neighbouring corners coincide.
  for (int i = 0; i < Contour::kMaxParts - 1; ++i) ring.push_back(VPt(i, i % 2));
  HatchPolygons oneTooMany = {ring};  // 32766 corners + 2
  Contour contour;
  // kMaxParts - 1 corners plus the closing part and the return make kMaxParts + 1, one part too
  // many.
  EXPECT_EQ(JoinHatchRings(oneTooMany, VPt(), contour), JoinedRings::TooManyParts);
  // A refused join leaves the contour empty.
  EXPECT_EQ(contour.Count(), 0);
  ring.pop_back();
  HatchPolygons smaller = {ring};
  // With one corner fewer the count is exactly kMaxParts, so the limit itself is allowed.
  EXPECT_EQ(JoinHatchRings(smaller, VPt(), contour), JoinedRings::Joined);
  EXPECT_EQ(contour.Count(), Contour::kMaxParts);
}

TEST_F(BuildContour, NoOutlineLeavesTheContourEmpty) {
  Rectangle(0, 0, 10, 10);
  // The contour is filled first so the test shows that a failed build clears it.
  contour_.FillFromPolygons({{VPt(1, 1), VPt(2, 2)}});
  // The pick at (50, 50) lies outside the only outline, so no contour is built.
  EXPECT_EQ(BuildContourParts(root_, VPt(50, 50), contour_, nullptr), 0);
  EXPECT_EQ(contour_.Count(), 0);
}

// 450 whole circles as islands: each face fits a hatch, all of them
// together (5 + 450 * 73 corners) do not.
TEST_F(BuildContour, TooManyCornersInAllIsRefusedWithAMessage) {
  Rectangle(0, 0, 1000, 1000);
  // A grid of 30 columns and 15 rows at a spacing of 32 with radius 10, so the circles never touch
  // and centres run up to (948, 468), all inside the rectangle.
  for (int i = 0; i < 450; ++i) Circle(VPt(20 + (i % 30) * 32, 20 + (i / 30) * 32), 10);
  // The pick at (5, 990) is inside the rectangle and above every circle. 5 + 450 * 73 = 32855
  // corners exceed the contour's limit, so nothing is built.
  EXPECT_EQ(BuildContourParts(root_, VPt(5, 990), contour_, nullptr), 0);
  EXPECT_EQ(contour_.Count(), 0);
  // The refusal is reported exactly once, under the title checked next.
  ASSERT_EQ(messages_->Messages().size(), 1u);
  EXPECT_EQ(messages_->Titles()[0], "Napaka");
}

}  // namespace
