// The dimension layouts as tables: from the measured points or objects and
// the position, every field of the dimension.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "annotation/dimension/d_dimension.h"
#include "commands/annotation_defaults.h"
#include "commands/dimension_layout.h"
#include "model/defaults/dim_info.h"
#include "model/objects/d_circle.h"
#include "model/objects/d_line.h"

namespace {

constexpr double kEps = 1e-9;
// The distance from the vertex (0,0) to the position (5,5), so the angle arcs below have this
// radius.
const double kR50 = std::sqrt(50.0);

// The fields a layout sets; mark size 5 (run-on 7.5).
struct Fields {
  VPt ref, end1, end2;
  double ext1, ext2, len1, len2;
  VPt textRef;
  double textAngle;
  int alignment;
  std::string value;
  int visibleMarks = 2;
};

// Every point in Fields is compared relative to the dimension's ref point, within kEps, and the
// text angle is compared in degrees.
void ExpectFields(const DDimension& d, const Fields& f, const std::string& id) {
  SCOPED_TRACE(id);
  EXPECT_NEAR(d.refPoint.x, f.ref.x, kEps);
  EXPECT_NEAR(d.refPoint.y, f.ref.y, kEps);
  EXPECT_NEAR(d.end1.x, f.end1.x, kEps);
  EXPECT_NEAR(d.end1.y, f.end1.y, kEps);
  EXPECT_NEAR(d.end2.x, f.end2.x, kEps);
  EXPECT_NEAR(d.end2.y, f.end2.y, kEps);
  EXPECT_NEAR(d.extension1, f.ext1, kEps);
  EXPECT_NEAR(d.extension2, f.ext2, kEps);
  EXPECT_NEAR(d.extLineLength1, f.len1, kEps);
  EXPECT_NEAR(d.extLineLength2, f.len2, kEps);
  EXPECT_NEAR(d.text.refPoint.x, f.textRef.x, kEps);
  EXPECT_NEAR(d.text.refPoint.y, f.textRef.y, kEps);
  EXPECT_NEAR(d.text.angle.Degrees(), f.textAngle, kEps);
  EXPECT_EQ(d.text.alignment, f.alignment);
  EXPECT_EQ(std::string(d.text.text.CStr()), f.value);
  EXPECT_EQ(d.visibleMarks, f.visibleMarks);
}

class DimensionLayoutTest : public testing::Test {
 protected:
  // Each case starts from a dimension with the same defaults applied, so no field carries over
  // from another case.
  DDimension Fresh() {
    DDimension d;
    ApplyDimensionDefaults(d, defaults, 8);
    return d;
  }
  Info::DimInfo defaults;  // precision 2, cut, arrows 5, scale 1:1
};

struct LinearCase {
  const char* id;
  VPt r, p, c;
  int mode;
  bool slide;
  Fields want;
};

TEST_F(DimensionLayoutTest, LinearLayouts) {
  // atan2(4, 3) in degrees, the direction of the diagonal case's line from (0,0) to (30,40).
  const double a = 53.13010235415598;  // direction of (3, 4)
  const std::vector<LinearCase> cases = {
      {"aligned beside", {0, 0}, {30, 0}, {15, 10}, kAligned, false,
       {{0, 0}, {0, 10}, {30, 10}, 0, 0, 10, 10, {15, 10}, 0, 2, "30"}},
      {"beyond the second point", {0, 0}, {30, 0}, {40, 10}, kAligned, false,
       {{0, 0}, {0, 10}, {30, 10}, 7.5, 10, 10, 10, {40, 10}, 0, 1, "30"}},
      {"before the first point", {0, 0}, {30, 0}, {-5, 10}, kAligned, false,
       {{0, 0}, {0, 10}, {30, 10}, 5, 7.5, 10, 10, {-5, 10}, 0, 0, "30"}},
      {"R = P", {5, 5}, {5, 5}, {10, 20}, kAligned, false,
       {{5, 5}, {0, 15}, {0, 15}, 7.5, 5, 15, 15, {5, 15}, 0, 1, "0"}},
      {"position on the line, d = 0", {0, 0}, {30, 0}, {15, 0}, kAligned, false,
       {{0, 0}, {0, 0}, {30, 0}, 0, 0, 0, 0, {15, 0}, 0, 2, "30"}},
      {"horizontal above", {0, 0}, {30, 10}, {15, 20}, kHorizontal, false,
       {{0, 0}, {0, 20}, {30, 20}, 0, 0, 20, 10, {15, 20}, 0, 2, "30"}},
      {"horizontal between the heights", {0, 0}, {30, 10}, {15, 5}, kHorizontal, false,
       {{0, 0}, {0, 5}, {30, 5}, 0, 0, 5, -5, {15, 5}, 0, 2, "30"}},
      {"vertical beside", {0, 0}, {10, 30}, {20, 15}, kVertical, false,
       {{0, 0}, {20, 0}, {20, 30}, 0, 0, 20, 10, {20, 15}, 90, 2, "30"}},
      {"right to left reads left to right", {30, 0}, {0, 0}, {15, 10}, kAligned, false,
       {{30, 0}, {0, 10}, {-30, 10}, 0, 0, 10, 10, {-15, 10}, 0, 2, "30"}},
      {"diagonal", {0, 0}, {30, 40}, {7, 26}, kAligned, false,
       {{0, 0}, {-8, 6}, {22, 46}, 0, 0, 10, 10, {7, 26}, a, 2, "50"}},
      {"Ctrl slides the value to the position", {0, 0}, {30, 0}, {5, 10}, kAligned, true,
       {{0, 0}, {0, 10}, {30, 10}, 0, 0, 10, 10, {5, 10}, 0, 2, "30"}},
  };
  for (const LinearCase& c : cases) {
    DDimension d = Fresh();
    d.refPoint = c.r;
    // Points in the cases are relative to the ref point, which is set before the call.
    LayoutLinear(d, c.p, c.c, c.mode, c.slide, defaults);
    ExpectFields(d, c.want, c.id);
  }
}

TEST_F(DimensionLayoutTest, ChainLinksContinueTheLineAndMeasureTheAbsoluteStep) {
  DDimension first = Fresh();
  // The first dimension measures (0,0) to (30,0) at distance 10; each link continues from its end.
  LayoutLinear(first, VPt(30, 0), VPt(15, 10), kAligned, false, defaults);
  struct Case {
    const char* id;
    VPt next;
    Fields want;
  };
  const std::vector<Case> cases = {
      {"forward", {50, 5}, {{30, 5}, {0, 5}, {20, 5}, 0, 0, 0, 5, {10, 5}, 0, 2, "20"}},
      // Behind the previous end the value stays positive; the link lies
      // behind and its line runs on to the previous end.
      {"behind", {20, 5}, {{10, 5}, {0, 5}, {10, 5}, 7.5, 10, 0, 5, {20, 5}, 0, 1, "10"}},
  };
  for (const Case& c : cases) {
    DDimension link = Fresh();
    LayoutChainLink(link, first, 0.0, c.next, kAligned, false, defaults);
    ExpectFields(link, c.want, c.id);
  }
}

TEST_F(DimensionLayoutTest, BaselineDimensionsStartAtTheBaseOneOffsetFurtherOut) {
  DDimension first = Fresh();
  LayoutLinear(first, VPt(30, 0), VPt(15, 10), kAligned, false, defaults);
  DDimension next = Fresh();
  LayoutBaselineLink(next, first, 90.0, 0.0, VPt(50, 0), kAligned, false, defaults);
  // The next line sits at 10 + 6 = 16, so both extension lines are 16 long and the text is at the
  // middle of 0 to 50.
  ExpectFields(next, {{0, 0}, {0, 16}, {50, 16}, 0, 0, 16, 16, {25, 16}, 0, 2, "50"}, "offset 6");
  // A point across the base line: the second extension line reaches it.
  DDimension across = Fresh();
  LayoutBaselineLink(across, first, 90.0, 0.0, VPt(50, 20), kAligned, false, defaults);
  // The point (50,20) lies above the line at 16, so the second extension line is 16 - 20 = -4
  // long.
  EXPECT_NEAR(across.extLineLength2, -4.0, kEps);
}

struct AngleCase {
  const char* id;
  VPt a1, a2, b1, b2, pickA, pickB, c;
  int sector;
  Fields want;
};

TEST_F(DimensionLayoutTest, AngleLayouts) {
  const double r = kR50, quarter = std::numbers::pi / 4 * kR50;
  const std::vector<AngleCase> cases = {
      {"crossing both lines", {0, 0}, {10, 0}, {0, 0}, {0, 10}, {9, 0}, {0, 9}, {5, 5}, 0,
       {{0, 0}, {r, 0}, {0, r}, 0, 0, 0, 0, {5, 5}, -45, 2, "90_G"}},
      {"on the vertex side", {20, 0}, {30, 0}, {0, 20}, {0, 30}, {25, 0}, {0, 25}, {5, 5}, 0,
       {{0, 0}, {r, 0}, {0, r}, 0, 0, r - 20, r - 20, {5, 5}, -45, 2, "90_G"}},
      // The other sector; the position lies outside it, so the arc runs on
      // to it from its start and the value sits at the position.
      {"sector 1", {20, 0}, {30, 0}, {0, 20}, {0, 30}, {25, 0}, {0, 25}, {5, 5}, 1,
       {{0, 0}, {0, r}, {r, 0}, quarter, 7.5, r - 20, r - 20, {5, 5}, -45, 2, "270_G"}},
  };
  for (const AngleCase& c : cases) {
    DLine first(c.a1, c.a2), second(c.b1, c.b2);
    DDimension d = Fresh();
    ASSERT_TRUE(LayoutAngle(d, first, second, c.pickA, c.pickB, c.c, c.sector, false, defaults)) << c.id;
    ExpectFields(d, c.want, c.id);
  }
}

TEST_F(DimensionLayoutTest, AngleNeedsTwoLinesThatMeet) {
  DLine first(VPt(0, 0), VPt(10, 0)), parallel(VPt(0, 5), VPt(10, 5)), collinear(VPt(20, 0), VPt(30, 0));
  DDimension d = Fresh();
  d.refPoint = VPt(1, 2);
  EXPECT_FALSE(LayoutAngle(d, first, first, VPt(), VPt(), VPt(), 0, false, defaults));
  EXPECT_FALSE(LayoutAngle(d, first, parallel, VPt(), VPt(), VPt(), 0, false, defaults));
  EXPECT_FALSE(LayoutAngle(d, first, collinear, VPt(), VPt(), VPt(), 0, false, defaults));
  // A failed layout leaves the dimension unchanged.
  EXPECT_EQ(d.refPoint, VPt(1, 2));
}

struct CircleCase {
  const char* id;
  int mode;
  VPt c;
  int orientationBefore;
  int orientationAfter;
  Fields want;
};

TEST_F(DimensionLayoutTest, RadiusAndDiameter) {
  const double a = 53.13010235415598;
  const std::vector<CircleCase> cases = {
      {"radius", kRadius, {20, 0}, kVertical, kAligned,
       {{0, 0}, {0, 0}, {10, 0}, 0, 10, 0, 0, {20, 0}, 0, 1, "10", 1}},
      {"diameter above", kDiameter, {3, 30}, kAligned, kHorizontal,
       {{-10, 0}, {0, 30}, {20, 30}, 0, 0, 30, 30, {10, 30}, 0, 2, "20"}},
      {"diameter beside", kDiameter, {30, 3}, kAligned, kVertical,
       {{0, -10}, {30, 0}, {30, 20}, 0, 0, 30, 30, {30, 10}, 90, 2, "20"}},
      {"diameter inside", kDiameter, {3, 4}, kHorizontal, kAligned,
       {{6, 8}, {0, 0}, {-12, -16}, 0, 0, 0, 0, {-6, -8}, a, 2, "20"}},
      {"diagonal from aligned is vertical", kDiameter, {20, 20}, kAligned, kVertical,
       {{0, -10}, {20, 0}, {20, 20}, 7.5, 10, 20, 20, {20, 30}, 90, 1, "20"}},
  };
  for (const CircleCase& c : cases) {
    DDimension d = Fresh();
    int orientation = c.orientationBefore;
    VPt end;
    LayoutCircle(d, VPt(0, 0), 10, c.mode, c.c, orientation, end, false, defaults);
    EXPECT_EQ(orientation, c.orientationAfter) << c.id;
    ExpectFields(d, c.want, c.id);
  }
}

TEST_F(DimensionLayoutTest, DiagonalPositionKeepsTheLastDiameter) {
  DDimension d = Fresh();
  int orientation = kAligned;
  VPt end;
  LayoutCircle(d, VPt(0, 0), 10, kDiameter, VPt(3, 30), orientation, end, false, defaults);
  // At (20,20) after a horizontal layout, the orientation stays horizontal, so the diameter runs
  // from (-10,0) to (10,0) at the position's height 20.
  LayoutCircle(d, VPt(0, 0), 10, kDiameter, VPt(20, 20), orientation, end, false, defaults);
  EXPECT_EQ(orientation, kHorizontal);
  EXPECT_EQ(d.refPoint, VPt(-10, 0));
  EXPECT_EQ(end, VPt(10, 0));
  EXPECT_NEAR(d.end1.y, 20, kEps);
}

TEST_F(DimensionLayoutTest, ArcLengthThroughZeroDegrees) {
  DCircle arc;
  arc.radius = 10;
  arc.start = Angle(350, true);
  arc.end = Angle(10, true);
  DDimension d = Fresh();
  LayoutArcLength(d, arc, VPt(20, 0), false, defaults);
  // The ends lie at radius 20, the position's distance from the centre, at 350 and 10 degrees.
  const VPt e1(20 * std::cos(350 * std::numbers::pi / 180), 20 * std::sin(350 * std::numbers::pi / 180));
  const VPt e2(20 * std::cos(10 * std::numbers::pi / 180), 20 * std::sin(10 * std::numbers::pi / 180));
  // 20 degrees of radius 10: 3.4907.
  ExpectFields(d, {{0, 0}, e1, e2, 0, 0, 10, 10, {20, 0}, 90, 2, "3.49"}, "350 to 10");
}

TEST_F(DimensionLayoutTest, ArcLengthBeyondTheEndRunsOnToThePosition) {
  DCircle arc;
  arc.radius = 10;
  arc.start = Angle(0, true);
  arc.end = Angle(90, true);
  DDimension d = Fresh();
  LayoutArcLength(d, arc, VPt(-20, 1e-12), false, defaults);  // at 180 degrees
  EXPECT_NEAR(d.extension1, 7.5, kEps);
  // Beyond the end at 90 degrees the line runs on to the position at 180: a quarter turn at radius
  // 20, π/2·20, about 31.42, while ext1 is the run-on 7.5.
  EXPECT_NEAR(d.extension2, std::numbers::pi / 2 * 20, kEps);
  EXPECT_NEAR(d.text.refPoint.x, -20, kEps);
}

TEST(WholeCircle, OnlyZeroToExactly360IsWhole) {
  struct Case {
    double start, end;
    bool whole;
  };
  // Only a start of exactly 0 with an end of exactly 360 counts as whole; equal angles or an end
  // short by 1e-7 do not.
  for (const Case& c : std::vector<Case>{{0, 360, true}, {0, 0, false}, {10, 10, false}, {0, 359.9999999, false},
                                         {1e-7, 360, false}, {350, 10, false}}) {
    DCircle circle;
    circle.start = Angle(c.start, true);
    circle.end = Angle(c.end, true);
    EXPECT_EQ(IsWholeCircle(circle), c.whole) << c.start << " to " << c.end;
  }
}

}  // namespace
