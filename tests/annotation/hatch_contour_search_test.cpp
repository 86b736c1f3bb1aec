// The boundary search: outlines and islands around a picked point, the
// face that really holds the point, marked subsets, huge and long inputs,
// and Escape in every phase.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "annotation/boundary/hatch_contour_search.h"
#include "model/model_messages.h"
#include "model/objects/d_block.h"
#include "model/objects/d_circle.h"
#include "model/objects/d_ellipse.h"
#include "model/objects/d_line.h"
#include "tests/model/objects/line_fixture.h"

namespace {

// CountingPoll reports Escape only on the call whose running count equals pressAtCall. With
// pressAtCall at 0 it never fires, because the count is already 1 on the first call.
int pollCalls = 0;
int pressAtCall = 0;
bool CountingPoll() { return ++pollCalls == pressAtCall; }

class ContourSearch : public LineTest {
 protected:
  void SetUp() override {
    LineTest::SetUp();
    // SetEscapePoll hands back the poll it replaces, and TearDown puts that one back. Both
    // counters are reset after the install, so each test starts counting from zero polls.
    previousPoll_ = SetEscapePoll(&CountingPoll);
    pollCalls = 0;
    pressAtCall = 0;
  }
  void TearDown() override {
    SetEscapePoll(previousPoll_);
    LineTest::TearDown();
  }

  DLine* Line(VPt a, VPt b) { return static_cast<DLine*>(root_.Add(std::make_unique<DLine>(a, b))); }
  // Each corner is joined to the next one and, through the modulo, the last back to the first, so
  // n corners give n lines; a rectangle gives four.
  void Polygon(const std::vector<VPt>& corners) {
    for (size_t i = 0; i < corners.size(); ++i) Line(corners[i], corners[(i + 1) % corners.size()]);
  }
  void Rectangle(double x0, double y0, double x1, double y1) {
    Polygon({VPt(x0, y0), VPt(x1, y0), VPt(x1, y1), VPt(x0, y1)});
  }
  void Circle(VPt centre, double r) {
    auto circle = std::make_unique<DCircle>();
    circle->centre = centre;
    circle->radius = r;
    circle->start = Angle(0, true);
    circle->end = Angle(360, true);
    root_.Add(std::move(circle));
  }
  void Clear() {
    while (root_.First()) root_.Remove(root_.First());
  }
  // The tests expect 1 when an outline is found and 0 when none is. polygons_ is the output, and
  // the tests expect it empty on 0.
  int Find(VPt pick) { return FindHatchContour(root_, pick, polygons_, nullptr); }

  // Even-odd ray cast to the right of p: each edge that straddles p's height and crosses right of
  // p flips the result. Consecutive points are paired without wrapping, so the polygon must repeat
  // its first point at the end. Example: the square (0,0)-(40,20) and p (10,5); only the edge x=40
  // crosses, so the result is inside.
  static bool Inside(const std::vector<VPt>& closed, VPt p) {
    bool inside = false;
    for (size_t i = 1; i < closed.size(); ++i) {
      const VPt& a = closed[i - 1];
      const VPt& b = closed[i];
      if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y)) inside = !inside;
    }
    return inside;
  }

  HatchPolygons polygons_;
  EscapePoll previousPoll_ = nullptr;
};

// Five points are the four corners plus the first one repeated to close the outline.
TEST_F(ContourSearch, RectangleGivesItsFourCornersClosed) {
  Rectangle(0, 0, 40, 20);
  ASSERT_EQ(Find(VPt(10, 5)), 1);
  ASSERT_EQ(polygons_.size(), 1u);
  EXPECT_EQ(polygons_[0].size(), 5u);
  EXPECT_EQ(polygons_[0].front(), polygons_[0].back());
  for (VPt corner : {VPt(0, 0), VPt(40, 0), VPt(40, 20), VPt(0, 20)})
    EXPECT_NE(std::find(polygons_[0].begin(), polygons_[0].end(), corner), polygons_[0].end());
}

// The circle comes back as 73 points, which the test expects for both picks in the ring: one near
// the square and one near the circle. In both cases polygon 0 is the square and polygon 1 is the
// circle.
TEST_F(ContourSearch, AWholeCircleInsideIsAnIslandOf73PointsWhicheverIsNearer) {
  Rectangle(0, 0, 100, 100);
  Circle(VPt(50, 50), 20);
  for (VPt pick : {VPt(5, 50), VPt(72, 50)}) {
    ASSERT_EQ(Find(pick), 1) << pick.x;
    ASSERT_EQ(polygons_.size(), 2u) << pick.x;
    EXPECT_EQ(polygons_[0].size(), 5u);
    EXPECT_EQ(polygons_[1].size(), 73u);
  }
  // Inside the circle, the circle is the outline.
  ASSERT_EQ(Find(VPt(50, 50)), 1);
  ASSERT_EQ(polygons_.size(), 1u);
  EXPECT_EQ(polygons_[0].size(), 73u);
}

// points is checked only when result is non-zero.
struct Layout {
  const char* name;
  std::vector<std::pair<VPt, VPt>> lines;
  VPt pick;
  int result;
  size_t points;  // of polygon 0
};

// The overhang and the extra vertical stub stick out past the corner and don't change the 5-point
// face. A side given twice counts once. A pick exactly on a line, or outside every face, finds
// nothing.
TEST_F(ContourSearch, TableOfLayouts) {
  const std::vector<Layout> layouts = {
      {"crossing lines", {{VPt(0, 0), VPt(10, 10)}, {VPt(0, 10), VPt(10, 0)}}, VPt(5, 2), 0, 0},
      {"overhang cut at the corner",
       {{VPt(0, 0), VPt(15, 0)}, {VPt(10, -5), VPt(10, 10)}, {VPt(10, 10), VPt(0, 10)}, {VPt(0, 10), VPt(0, 0)}},
       VPt(5, 5), 1, 5},
      {"duplicate side",
       {{VPt(0, 0), VPt(10, 0)}, {VPt(10, 0), VPt(0, 0)}, {VPt(10, 0), VPt(10, 10)}, {VPt(10, 10), VPt(0, 10)},
        {VPt(0, 10), VPt(0, 0)}},
       VPt(5, 5), 1, 5},
      {"pick on a line", {{VPt(0, 0), VPt(10, 0)}, {VPt(10, 0), VPt(10, 10)}, {VPt(10, 10), VPt(0, 0)}},
       VPt(5, 0), 0, 0},
      {"pick outside", {{VPt(0, 0), VPt(10, 0)}, {VPt(10, 0), VPt(10, 10)}, {VPt(10, 10), VPt(0, 0)}},
       VPt(50, 50), 0, 0},
      // An L-shaped room: the nearest graph point is the inner corner (4, 4)
      // and the pick lies on the carrier of the edge that ends there.
      {"pick on an edge's extension",
       {{VPt(0, 0), VPt(10, 0)}, {VPt(10, 0), VPt(10, 4)}, {VPt(10, 4), VPt(4, 4)}, {VPt(4, 4), VPt(4, 10)},
        {VPt(4, 10), VPt(0, 10)}, {VPt(0, 10), VPt(0, 0)}},
       VPt(3, 4), 1, 7},
      {"nothing", {}, VPt(0, 0), 0, 0},
  };
  // Clear runs first so that each layout starts from an empty model.
  for (const Layout& layout : layouts) {
    Clear();
    for (const auto& [a, b] : layout.lines) Line(a, b);
    EXPECT_EQ(Find(layout.pick), layout.result) << layout.name;
    if (layout.result == 0) {
      EXPECT_TRUE(polygons_.empty()) << layout.name;
      continue;
    }
    ASSERT_FALSE(polygons_.empty()) << layout.name;
    EXPECT_EQ(polygons_[0].size(), layout.points) << layout.name;
    EXPECT_TRUE(Inside(polygons_[0], layout.pick)) << layout.name;
  }
}

// Walls of a room, and two lines that part its right end: the edge nearest
// the pick is the bottom wall, whose left part bounds the pick's room.
TEST_F(ContourSearch, TheFaceHoldingThePickIsFoundNotTheNeighbouringOne) {
  // The room spans x -100..100 and y 0..100. The split runs (50,0) → (30,3) → (20,100), so the
  // left face is (-100,0), (50,0), (30,3), (20,100), (-100,100), closed again: 6 points.
  Line(VPt(-100, 0), VPt(100, 0));
  Line(VPt(-100, 0), VPt(-100, 100));
  Line(VPt(100, 0), VPt(100, 100));
  Line(VPt(-100, 100), VPt(100, 100));
  Line(VPt(50, 0), VPt(30, 3));
  Line(VPt(30, 3), VPt(20, 100));
  ASSERT_EQ(Find(VPt(0, 10)), 1);
  EXPECT_TRUE(Inside(polygons_[0], VPt(0, 10)));
  EXPECT_FALSE(Inside(polygons_[0], VPt(60, 50)));
  EXPECT_EQ(polygons_[0].size(), 6u);
}

// The innermost square, inside the island, is not an island of the outer face. The square at x
// 200..300 lies outside and is dropped.
TEST_F(ContourSearch, IslandsInsideIslandsAreLeftOutAndOutsidePartsIgnored) {
  Rectangle(0, 0, 100, 100);
  Rectangle(20, 20, 60, 60);
  Rectangle(30, 30, 40, 40);
  Rectangle(200, 0, 300, 100);
  ASSERT_EQ(Find(VPt(10, 10)), 1);
  ASSERT_EQ(polygons_.size(), 2u);
  EXPECT_TRUE(Inside(polygons_[1], VPt(50, 50)));
  // Between the island and its inner square the island is the outline.
  ASSERT_EQ(Find(VPt(25, 25)), 1);
  ASSERT_EQ(polygons_.size(), 2u);
  EXPECT_TRUE(Inside(polygons_[0], VPt(50, 50)));
  EXPECT_TRUE(Inside(polygons_[1], VPt(35, 35)));
}

// Before marking, (50,50) lies in the inner square, so that square is the outline. Rectangle adds
// its lines in order, so the first four objects are the outer square's sides. Once those alone are
// marked, the inner square no longer counts and the outer square holds the pick.
TEST_F(ContourSearch, MarkedObjectsAloneCountWhenAnyIsMarked) {
  Rectangle(0, 0, 100, 100);
  Rectangle(40, 40, 60, 60);
  ASSERT_EQ(Find(VPt(50, 50)), 1);
  EXPECT_EQ(polygons_[0].size(), 5u);
  EXPECT_FALSE(Inside(polygons_[0], VPt(10, 10)));
  int index = 0;
  for (DObject* o = root_.First(); o; o = o->Next(), ++index)
    if (index < 4) o->flags |= DObject::Marked;
  ASSERT_EQ(Find(VPt(50, 50)), 1);
  ASSERT_EQ(polygons_.size(), 1u);
  EXPECT_TRUE(Inside(polygons_[0], VPt(10, 10)));
}

// Lines inside member blocks count; an ellipse is an island of chords; a
// marked block counts whole when only it is marked.
TEST_F(ContourSearch, BlockMembersAndEllipsesTakePart) {
  // The four walls live only inside the block, not directly in root_.
  auto walls = std::make_unique<DBlock>();
  for (const auto& [a, b] : {std::pair{VPt(0, 0), VPt(100, 0)}, std::pair{VPt(100, 0), VPt(100, 100)},
                             std::pair{VPt(100, 100), VPt(0, 100)}, std::pair{VPt(0, 100), VPt(0, 0)}})
    walls->Add(std::make_unique<DLine>(a, b));
  DObject* block = root_.Add(std::move(walls));
  auto ellipse = std::make_unique<DEllipse>();
  ellipse->centre = VPt(50, 50);
  ellipse->a = 30;
  ellipse->b = 10;
  ellipse->start = Angle(0, true);
  ellipse->end = Angle(360, true);
  root_.Add(std::move(ellipse));
  ASSERT_EQ(Find(VPt(5, 5)), 1);
  ASSERT_EQ(polygons_.size(), 2u);
  EXPECT_EQ(polygons_[0].size(), 5u);
  EXPECT_EQ(polygons_[1].size(), 73u);
  // With only the block marked, the ellipse drops out and just the walls' outline is left.
  block->flags |= DObject::Marked;
  ASSERT_EQ(Find(VPt(5, 5)), 1);
  EXPECT_EQ(polygons_.size(), 1u);
}

// 40 x 40 long lines crossing: 1 600 nodes from 80 lines, each cell a room.
TEST_F(ContourSearch, AGridOfCrossingLinesGivesTheCellAroundThePick) {
  // The lines are 10 apart from 0 to 390 and run from -5 to 400. The pick (123,357) therefore lies
  // in the cell x 120..130, y 350..360.
  for (int i = 0; i < 40; ++i) {
    Line(VPt(-5, i * 10.0), VPt(400, i * 10.0));
    Line(VPt(i * 10.0, -5), VPt(i * 10.0, 400));
  }
  ASSERT_EQ(Find(VPt(123, 357)), 1);
  ASSERT_EQ(polygons_.size(), 1u);
  EXPECT_EQ(polygons_[0].size(), 5u);
  for (VPt corner : {VPt(120, 350), VPt(130, 350), VPt(130, 360), VPt(120, 360)})
    EXPECT_NE(std::find(polygons_[0].begin(), polygons_[0].end(), corner), polygons_[0].end());
}

// Long diagonals among many short segments span most of the grid and are
// tested against every segment instead.
TEST_F(ContourSearch, LongDiagonalsAmongManySmallSegmentsStillMeet) {
  // These are 400 one-unit segments, 50 apart on a 20 × 20 grid. None of them closes a face, so
  // the diamond comes back alone as 5 points.
  for (int i = 0; i < 400; ++i) {
    const VPt at((i % 20) * 50.0 + 1, (i / 20) * 50.0 + 1);
    Line(at, at + VPt(1, 1));
  }
  Polygon({VPt(500, 0), VPt(1000, 500), VPt(500, 1000), VPt(0, 500)});
  ASSERT_EQ(Find(VPt(500, 480)), 1);
  EXPECT_EQ(polygons_[0].size(), 5u);
  EXPECT_EQ(polygons_.size(), 1u);
}

TEST_F(ContourSearch, ALongDanglingChainAndAHugeFaceStayBounded) {
  Rectangle(0, 0, 10, 10);
  // 100 000 segments hanging off the bottom-right corner.
  for (int i = 0; i < 100000; ++i) Line(VPt(10 + i, 0), VPt(11 + i, 0.5 * (i % 2 == 0)));
  ASSERT_EQ(Find(VPt(5, 5)), 1);
  EXPECT_EQ(polygons_[0].size(), 5u);

  // A face of 40 000 corners does not fit a hatch: refused, with a message.
  Clear();
  std::vector<VPt> corners;
  // The zigzag gives 40 000 corners, and the two top corners make 40 002. ClearMessages first, so
  // that Shown counts only the one refusal message.
  for (int i = 0; i < 40000; ++i) corners.push_back(VPt(i, i % 2));
  corners.push_back(VPt(40000, 100));
  corners.push_back(VPt(0, 100));
  Polygon(corners);
  ClearMessages();
  EXPECT_EQ(Find(VPt(100, 50)), 0);
  EXPECT_TRUE(polygons_.empty());
  EXPECT_EQ(Shown().size(), 1u);
}

TEST_F(ContourSearch, EscapeInEveryPhaseStopsTheSearchAndLeavesNothingBehind) {
  Rectangle(0, 0, 100, 100);
  Circle(VPt(50, 50), 20);
  // The member count is compared after the escapes to check that no aborted run added or removed
  // objects.
  const int members = root_.Count();
  ASSERT_EQ(Find(VPt(5, 50)), 1);
  // An undisturbed run sets how many polls a search makes. Each press from 1 to that count then
  // stops the search at a different point.
  const int polls = pollCalls;
  ASSERT_GE(polls, 4);
  for (int press = 1; press <= polls; ++press) {
    pollCalls = 0;
    pressAtCall = press;
    // The output is filled with junk first, so an empty result proves that an aborted search
    // clears it.
    polygons_.assign(3, {VPt(1, 1)});
    EXPECT_THROW(Find(VPt(5, 50)), ESCPressed) << press;
    EXPECT_TRUE(polygons_.empty()) << press;
  }
  EXPECT_EQ(root_.Count(), members);
  pollCalls = 0;
  // A press one past the last poll never fires, so the search must finish as before; this also
  // shows that the poll count is the same from run to run.
  pressAtCall = polls + 1;
  EXPECT_EQ(Find(VPt(5, 50)), 1);
  EXPECT_STREQ(ESCPressed().what(), "You just pressed ESC. Press \"Yes\" to continue...");
}

}  // namespace
