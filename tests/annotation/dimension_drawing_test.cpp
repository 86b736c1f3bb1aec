// Drawing, picking and boxing the geometry of dimensions, on real pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "annotation/dimension/dimension_drawing.h"
#include "model/view/draw_env.h"
#include "model/view/drawing_view.h"
#include "model/virt_coord_system.h"
#include "tests/model/memory_canvas.h"

using owl::TColor;
using owl::TPoint;

namespace {

constexpr int kPictureWidth = 100;
constexpr int kPictureHeight = 60;

// A 100 x 60 pixel window on the world from (0, 0), one pixel a unit
// unless zoomed.
class DimensionPixels : public ::testing::Test {
 protected:
  DimensionPixels() { Zoom(1); }

  void Zoom(double scale) {
    view_.origin = TPoint(0, kPictureHeight);
    view_.scale = scale;
    view_.world = BoundingBox(VPt(0, 0), VPt(kPictureWidth / scale, kPictureHeight / scale));
  }

  void Draw(const DimensionData& d) {
    DrawEnv env(&view_, &canvas_.Dc(), &system_, DrawMode::Normal);
    dimension::DrawGeometry(env, d, TColor::Black);
  }

  bool Black(int x, int y) const { return canvas_.At(x, y) == TColor::Black; }
  int BlackPixels() const {
    int count = 0;
    for (int y = 0; y < kPictureHeight; ++y)
      for (int x = 0; x < kPictureWidth; ++x) count += Black(x, y);
    return count;
  }
  std::vector<TColor> Pixels() const {
    std::vector<TColor> all;
    for (int y = 0; y < kPictureHeight; ++y)
      for (int x = 0; x < kPictureWidth; ++x) all.push_back(canvas_.At(x, y));
    return all;
  }

  MemoryCanvas canvas_{kPictureWidth, kPictureHeight};
  DrawingView view_;
  VirtCoordSystem system_;
};

// A linear dimension along y = 30 from x = 10 to x = 90, marks of 40 at
// the first end only, so that they are wide enough to look into.
DimensionData Long(unsigned char markKind) {
  DimensionData d;
  d.refPoint = {10, 10};
  d.end1 = {0, 20};
  d.end2 = {80, 20};
  d.markKind = markKind;
  d.markSize = 40;
  d.visibleMarks = 0;
  return d;
}

TEST_F(DimensionPixels, FilledArrowIsFilledWithoutOutlineOpenArrowIsNot) {
  Draw(Long(1));
  // World y 30 is device row 29. 38 units from the tip the arrow is
  // 2 * 38 * tan(5 degrees) = 6.6 wide.
  for (int y = 27; y <= 31; ++y) EXPECT_TRUE(Black(48, y)) << y;
  EXPECT_FALSE(Black(48, 24));
  EXPECT_FALSE(Black(48, 34));
  EXPECT_TRUE(Black(60, 29));  // the dimension line beyond the arrow
  EXPECT_FALSE(Black(60, 28));
  const int filled = BlackPixels();

  canvas_.Dc().PatBlt(owl::TRect(0, 0, kPictureWidth, kPictureHeight), WHITENESS);
  Draw(Long(0));
  EXPECT_FALSE(Black(48, 28));
  EXPECT_FALSE(Black(48, 30));
  EXPECT_LT(BlackPixels(), filled);
}

TEST_F(DimensionPixels, CircleMarkIsAWholeCircleAroundTheEnd) {
  DimensionData d = Long(3);
  d.markSize = 8;
  Draw(d);
  // Around device (10, 29), radius 8, right and bottom edges left out.
  for (const TPoint& p : {TPoint(17, 29), TPoint(2, 29), TPoint(10, 21), TPoint(10, 36)})
    EXPECT_TRUE(Black(p.x, p.y)) << p.x << "," << p.y;
  EXPECT_FALSE(Black(10, 25));  // not filled
  EXPECT_FALSE(Black(5, 29));   // the dimension line starts at the end
  EXPECT_TRUE(Black(10, 29));
}

// In a symbol turned by other than quarters, mirrored, or sheared (a
// turned symbol in an unevenly scaled one), the arc of an angular
// dimension and the circles of its marks are drawn as the images of the
// circle they lie on: every pixel drawn lies on one, and each is drawn
// whole. Turned about the arc's centre (50, 30).
TEST_F(DimensionPixels, ArcsAndCircleMarksUnderTurnedMirroredAndShearedSystemsAreTheirImages) {
  DimensionData d;
  d.kind = 1;
  d.refPoint = {50, 30};
  d.end1 = {20, 0};
  d.end2 = {0, 20};
  d.markKind = 3;
  d.markSize = 4;
  d.visibleMarks = 2;
  struct Case {
    const char* what;
    double turn, sx, sy;
    bool shear;
  };
  const Case cases[] = {{"turned 30", 30, 1, 1, false},
                        {"mirrored", 0, 1, -1, false},
                        {"sheared", 0, 0, 0, true},
                        {"unturned, unequal factors", 0, 1.5, 0.75, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    canvas_.Dc().PatBlt(owl::TRect(0, 0, kPictureWidth, kPictureHeight), WHITENESS);
    system_ = VirtCoordSystem();
    system_.origin = system_.offset = d.refPoint;
    if (c.shear) {
      system_.SetLinear(1.2, 0.5, 0.1, 0.7);
    } else {
      system_.SetRotation(Angle(c.turn, true));
      system_.scaleX = c.sx;
      system_.scaleY = c.sy;
    }
    Draw(d);
    // The images of the arc and of the two mark circles, on the device.
    std::vector<VPt> image;
    const auto add = [&](VPt centre, double radius, double from, double to) {
      for (int i = 0; i <= 720; ++i) {
        const double t = from + (to - from) * i / 720;
        const TPoint p = view_.WorldToScreen(system_.Transform(centre + VPt(radius * std::cos(t), radius * std::sin(t))));
        image.emplace_back(p.x, p.y);
      }
    };
    add(d.refPoint, 20, 0, std::numbers::pi / 2);
    add(d.refPoint + d.end1, 4, 0, 2 * std::numbers::pi);
    add(d.refPoint + d.end2, 4, 0, 2 * std::numbers::pi);
    const auto nearImage = [&](int x, int y) {
      for (const VPt& q : image)
        if (std::fabs(q.x - x) <= 1.5 && std::fabs(q.y - y) <= 1.5) return true;
      return false;
    };
    int drawn = 0;
    for (int y = 0; y < kPictureHeight; ++y)
      for (int x = 0; x < kPictureWidth; ++x)
        if (Black(x, y)) {
          ++drawn;
          EXPECT_TRUE(nearImage(x, y)) << x << "," << y;
        }
    // Every fourth point of the images has a drawn pixel beside it.
    for (size_t i = 0; i < image.size(); i += 4) {
      bool near = false;
      for (int dy = -1; dy <= 1 && !near; ++dy)
        for (int dx = -1; dx <= 1 && !near; ++dx) {
          const int x = static_cast<int>(image[i].x) + dx, y = static_cast<int>(image[i].y) + dy;
          near = x >= 0 && y >= 0 && x < kPictureWidth && y < kPictureHeight && Black(x, y);
        }
      EXPECT_TRUE(near) << i;
    }
    EXPECT_GT(drawn, 0);
  }
}

// Rubber bands and previews draw with R2_NOT and draw again to erase.
TEST_F(DimensionPixels, DrawnTwiceUnderNotLeavesNoTrace) {
  for (int y = 0; y < kPictureHeight; ++y)
    for (int x = 0; x < kPictureWidth; ++x) canvas_.Dc().SetPixel(TPoint(x, y), TColor(x * 37 + y, y * 53, x ^ y));
  const std::vector<TColor> before = Pixels();
  canvas_.Dc().SetROP2(R2_NOT);
  for (unsigned char kind : {0, 1, 2, 3}) {
    DimensionData d = Long(kind);
    d.markSize = 12;
    d.visibleMarks = 2;
    d.extension1 = 3;
    d.extLineOverhang = 2;
    d.extLineLength1 = 15;
    d.extLineLength2 = -8;
    Draw(d);
    EXPECT_NE(Pixels(), before) << int(kind);
    Draw(d);
    EXPECT_EQ(Pixels(), before) << int(kind);
  }
}

// Mended: a sweep of a thousandth of a degree maps both ends onto one
// pixel, where GDI's Arc would draw the whole circle.
TEST_F(DimensionPixels, TinyArcIsOnePixel) {
  DimensionData d;
  d.kind = 1;
  d.refPoint = {50, 30};
  d.end1 = {20, 0};
  const double tiny = 0.001 * std::numbers::pi / 180;
  d.end2 = {20 * std::cos(tiny), 20 * std::sin(tiny)};
  d.markKind = 9;
  Draw(d);
  EXPECT_EQ(BlackPixels(), 1);
  EXPECT_TRUE(Black(70, 29) || Black(70, 30));

  // Nearly a whole turn the other way is still the whole circle.
  std::swap(d.end1, d.end2);
  Draw(d);
  EXPECT_TRUE(Black(30, 29) || Black(30, 30));
}

// Mended: lines are cut to the view before mapping, so at a high zoom a far
// end that the mapping clamps does not turn the visible part.
TEST_F(DimensionPixels, FarEndsAtHighZoomKeepTheDirection) {
  Zoom(1e5);
  DimensionData d;
  d.refPoint = {0.0001, 0.0001};
  d.end2 = {1e4, 2e3};  // slope 0.2
  d.markKind = 9;
  Draw(d);
  EXPECT_TRUE(Black(10, 50) || Black(10, 49));
  EXPECT_TRUE(Black(59, 40) || Black(59, 41) || Black(59, 39));
  EXPECT_FALSE(Black(40, 20));
}

// Every drawn pixel lies in the box, whichever side of the dimension line
// the measured ends lie on, with the arrows inside or turned outwards by a
// run-on shorter than they are.
TEST_F(DimensionPixels, TheBoxHoldsEveryDrawnPixel) {
  for (double side : {10.0, -10.0}) {
    for (double runOn : {0.0, 1.0}) {
      DimensionData d;
      d.refPoint = {30, 30};
      d.end1 = {0, side};
      d.end2 = {40, side};
      d.markKind = 0;
      d.markSize = 5;
      d.extension1 = d.extension2 = runOn;
      canvas_.Dc().PatBlt(owl::TRect(0, 0, kPictureWidth, kPictureHeight), WHITENESS);
      Draw(d);
      BoundingBox box(VPt(DBL_MAX, DBL_MAX), VPt(-DBL_MAX, -DBL_MAX));
      dimension::ExtendByGeometry(system_, d, box);
      const owl::TPoint low = view_.WorldToScreen(box.min), high = view_.WorldToScreen(box.max);
      const int left = std::min(low.x, high.x), right = std::max(low.x, high.x);
      const int top = std::min(low.y, high.y), bottom = std::max(low.y, high.y);
      int drawn = 0;
      for (int y = 0; y < kPictureHeight; ++y) {
        for (int x = 0; x < kPictureWidth; ++x) {
          if (!Black(x, y)) continue;
          ++drawn;
          EXPECT_TRUE(x >= left - 1 && x <= right + 1 && y >= top - 1 && y <= bottom + 1)
              << "side " << side << " run-on " << runOn << ": pixel " << x << "," << y << " outside " << left << ","
              << top << " - " << right << "," << bottom;
        }
      }
      EXPECT_GT(drawn, 40) << side << " " << runOn;
    }
  }
}

TEST(DimensionExtents, BoxHoldsLinesExtensionLinesAndPhantomWings) {
  DimensionData d;
  d.refPoint = {100, 200};
  d.end1 = {0, 10};
  d.end2 = {50, 10};
  d.markSize = 5;
  d.extLineOverhang = 2;
  d.extLineLength1 = 10;
  BoundingBox box(VPt(DBL_MAX, DBL_MAX), VPt(-DBL_MAX, -DBL_MAX));
  dimension::ExtendByGeometry(VirtCoordSystem(), d, box);
  // The extents turn the wings across the line: they stick out along the
  // line beyond both ends though the drawn arrows lie inside.
  const double along = 5 * std::cos(5 * std::numbers::pi / 180);
  EXPECT_NEAR(box.min.x, 100 - along, 1e-9);
  EXPECT_NEAR(box.max.x, 150 + along, 1e-9);
  EXPECT_DOUBLE_EQ(box.min.y, 200);  // the extension line's inner end
  EXPECT_DOUBLE_EQ(box.max.y, 212);

  // Under a coordinate system the box is taken of the mapped points.
  VirtCoordSystem shifted;
  shifted.offset = VPt(-100, -200);
  BoundingBox moved(VPt(DBL_MAX, DBL_MAX), VPt(-DBL_MAX, -DBL_MAX));
  dimension::ExtendByGeometry(shifted, d, moved);
  EXPECT_NEAR(moved.max.x, 50 + along, 1e-9);
}

TEST(DimensionExtents, DistanceToEachPart) {
  DimensionData linear;
  linear.refPoint = {100, 200};
  linear.end1 = {0, 10};
  linear.end2 = {50, 10};
  linear.markKind = 3;
  linear.markSize = 4;
  linear.extLineOverhang = 2;
  linear.extLineLength2 = 10;

  DimensionData angular;
  angular.kind = 1;
  angular.refPoint = {0, 0};
  angular.end1 = {10, 0};
  angular.end2 = {0, 10};
  angular.extension1 = 1;  // the arc starts 0.1 radians early
  angular.markKind = 9;

  const struct {
    const char* id;
    const DimensionData& d;
    VPt point;
    double distance;
  } cases[] = {
      {"dimension line", linear, {125, 215}, 5},
      {"second extension line", linear, {153, 203}, 3},
      {"circle mark", linear, {100, 216}, 2},
      {"lengthened arc", angular, {10 * std::cos(-0.05), 10 * std::sin(-0.05)}, 0},
      {"beside the arc", angular, {0, 12}, 2},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(dimension::GeometryDistance(VirtCoordSystem(), c.d, c.point), c.distance, 1e-6) << c.id;

  BoundingBox box(VPt(DBL_MAX, DBL_MAX), VPt(-DBL_MAX, -DBL_MAX));
  dimension::ExtendByGeometry(VirtCoordSystem(), angular, box);
  EXPECT_LT(box.min.y, -0.9);  // the lengthened part below the x axis
  EXPECT_NEAR(box.max.y, 10, 1e-9);
}

// A mark far larger than the view at an extreme zoom fills only the rows
// that show; damaged values (not numbers, infinities) draw, pick and box
// without failing.
TEST_F(DimensionPixels, HugeAndDamagedValuesStayBounded) {
  Zoom(1e6);
  DimensionData huge = Long(1);
  huge.refPoint = {0.00001, 0.00001};
  huge.end1 = {0, 0.00002};
  huge.end2 = {0.00008, 0.00002};
  huge.markSize = 1e3;  // 1e9 pixels long
  Draw(huge);
  EXPECT_TRUE(Black(10, 29) || Black(10, 30));
  EXPECT_TRUE(Black(99, 25));  // filled: 89 pixels from the tip the arrow is 15 wide
  EXPECT_TRUE(Black(99, 33));

  Zoom(1);
  const double inf = std::numeric_limits<double>::infinity();
  for (double bad : {std::numeric_limits<double>::quiet_NaN(), inf, -inf, 1e300}) {
    for (unsigned char kind : {0, 1}) {
      DimensionData d = Long(1);
      d.kind = kind;
      d.markSize = bad;
      d.extension1 = bad;
      d.end2 = {bad, 5};
      d.extLineLength1 = bad;
      Draw(d);
      d.markKind = 3;
      d.markSize = 2;
      d.refPoint = {bad, 1};
      Draw(d);
      BoundingBox box(VPt(DBL_MAX, DBL_MAX), VPt(-DBL_MAX, -DBL_MAX));
      dimension::ExtendByGeometry(VirtCoordSystem(), d, box);
      dimension::GeometryDistance(VirtCoordSystem(), d, VPt(1, 1));
    }
  }
}

}  // namespace
