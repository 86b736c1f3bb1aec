// The cutter's contour walk without a window: where the cut starts on the
// picked element, and which elements the walk may take.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "commands/cutter_contour.h"
#include "model/objects/d_block.h"
#include "model/objects/d_circle.h"
#include "model/objects/d_line.h"

namespace {

DCircle* AddArc(DBlock& block, VPt centre, double radius, double start, double end) {
  auto arc = std::make_unique<DCircle>();
  arc->centre = centre;
  arc->radius = radius;
  arc->start = Angle(start, true);
  arc->end = Angle(end, true);
  return static_cast<DCircle*>(block.Add(std::move(arc)));
}

DLine* AddLine(DBlock& block, VPt a, VPt b) { return static_cast<DLine*>(block.Add(std::make_unique<DLine>(a, b))); }

// A pick beyond an arc's end: the cut starts at that end, not on the
// circle outside the arc, so the first sweep is 0 rather than nearly a turn.
// An end stored as 360 (a mirrored upper half, say) is the same angle as 0:
// a pick on it starts with no cut, never a whole turn through the material.
TEST(CutterContour, APickBesideAnArcStartsAtItsNearerEnd) {
  constexpr double kDegrees = 180 / std::numbers::pi;
  struct Case {
    const char* name;
    double start, end;
    VPt pick;
    VPt p;
    double sweep;
  } cases[] = {
      {"beyond the start", 0, 90, VPt(10, -1), VPt(10, 0), 0.0},
      {"beyond the end", 0, 90, VPt(-1, 10), VPt(0, 10), 0.0},
      {"inside, nearer the start", 0, 90, VPt(8, 6), VPt(8, 6), -std::atan2(6.0, 8.0) * kDegrees},
      {"inside, nearer the end", 0, 90, VPt(6, 8), VPt(6, 8), 90 - std::atan2(8.0, 6.0) * kDegrees},
      {"lower half, beyond the end at 360", 180, 360, VPt(10, 1), VPt(10, 0), 0.0},
      {"lower half, on the end at 360", 180, 360, VPt(10, 0), VPt(10, 0), 0.0},
      {"lower half, beyond the start", 180, 360, VPt(-10, 1), VPt(-10, 0), 0.0},
      {"lower half, inside, nearer the end", 180, 360, VPt(6, -8), VPt(6, -8), std::atan2(8.0, 6.0) * kDegrees},
      {"full circle, on its ends", 0, 360, VPt(10, 0), VPt(10, 0), 0.0},
      {"full circle, a quarter on", 0, 360, VPt(0, 10), VPt(0, 10), 270.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DBlock block;
    DCircle* arc = AddArc(block, VPt(0, 0), 10, c.start, c.end);
    const CutterContour contour = FollowCutterContour(block, *arc, c.pick);
    ASSERT_GE(contour.steps.size(), 2u);
    EXPECT_NEAR(contour.steps[0].end.x, c.p.x, 1e-9);
    EXPECT_NEAR(contour.steps[0].end.y, c.p.y, 1e-9);
    EXPECT_TRUE(contour.steps[1].arc);
    EXPECT_NEAR(contour.steps[1].sweep, c.sweep, 1e-9);
  }
}

TEST(CutterContour, APickBesideALineStartsAtTheSegment) {
  DBlock block;
  DLine* line = AddLine(block, VPt(0, 0), VPt(10, 0));
  const CutterContour contour = FollowCutterContour(block, *line, VPt(14, 3));
  ASSERT_GE(contour.steps.size(), 2u);
  EXPECT_EQ(contour.steps[0].end, VPt(10, 0));
}

// Deleted and unfinished elements are no part of a contour; a member
// block's elements are.
TEST(CutterContour, OnlyLiveElementsJoinTheContour) {
  DBlock block;
  DLine* picked = AddLine(block, VPt(0, 0), VPt(10, 0));
  DLine* unfinished = AddLine(block, VPt(10, 0), VPt(10, 10));
  unfinished->flags = static_cast<uint16_t>(unfinished->flags & ~DObject::Live);
  DLine* deleted = AddLine(block, VPt(10, 0), VPt(10, 10));
  deleted->flags = static_cast<uint16_t>((deleted->flags | DObject::NotSaved) & ~DObject::Live);
  auto* member = static_cast<DBlock*>(block.Add(std::make_unique<DBlock>()));
  DLine* nested = AddLine(*member, VPt(10, 0), VPt(0, 0));

  const CutterContour contour = FollowCutterContour(block, *picked, VPt(9, 0));
  // p, b, back along the picked line to a, and the nested line to b.
  ASSERT_EQ(contour.steps.size(), 4u);
  EXPECT_EQ(contour.steps[2].element, picked);
  EXPECT_EQ(contour.steps[3].element, nested);
  EXPECT_TRUE(contour.IsClosed());
  for (const CutterStep& step : contour.steps) {
    EXPECT_NE(step.element, unfinished);
    EXPECT_NE(step.element, deleted);
  }
}

}  // namespace

namespace {

// A polygon inside a member block: more elements than the shown block has
// members, so the index grows while it is filled.
TEST(CutterContour, APolygonInAMemberBlockIsFollowedRound) {
  DBlock block;
  auto* member = static_cast<DBlock*>(block.Add(std::make_unique<DBlock>()));
  constexpr int kSides = 50;
  auto vertex = [](int i) {
    const double a = 2 * std::numbers::pi * (i % kSides) / kSides;
    return VPt(10 * std::cos(a), 10 * std::sin(a));
  };
  for (int i = 0; i < kSides; ++i) AddLine(*member, vertex(i), vertex(i + 1));
  const CutterContour contour = FollowCutterContour(block, *member->First(), vertex(0));
  EXPECT_TRUE(contour.IsClosed());
  EXPECT_EQ(contour.steps.size(), static_cast<size_t>(kSides + 2));
}

}  // namespace
