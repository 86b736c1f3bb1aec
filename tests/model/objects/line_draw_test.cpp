/*
 * Tests of how lines, circles and ellipses draw. The fixture sends their drawing through a DrawEnv
 * onto a recording device context, and each test compares the calls it recorded, with pens written
 * as Pen(style,width,colour) and colours as COLORREF hex. Further tests check the device width
 * LinePen derives from millimetres, the pen style taken from a line-type byte, and pens shared
 * between draws or kept apart while nested. A last test draws onto a memory canvas to check that a
 * line's last pixel is set.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "model/objects/d_circle.h"
#include "model/objects/d_ellipse.h"
#include "model/objects/d_line.h"
#include "model/view/draw_env.h"
#include "model/view/drawing_view.h"
#include "model/view/line_pen.h"
#include "model/virt_coord_system.h"
#include "platform/owl/dc.h"
#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/recording_surface.h"
#include "tests/model/memory_canvas.h"

namespace {

using owl::TColor;
using owl::TPoint;
using Calls = std::vector<std::string>;

constexpr TColor kLinePen = TColor::LtRed;  // recorded as 0x0000FF

// Notes the colour index it maps and draws widths as given times factor.
class TestEnv : public DrawEnv {
 public:
  using DrawEnv::DrawEnv;
  int16_t MapColor(int16_t index) const override {
    mapped = index;
    return index;
  }
  double MapWidth(double width) const override { return width * widthFactor; }
  mutable int16_t mapped = -1;
  double widthFactor = 1;
};

// A view of the world (0, 0)-(100, 100) at one device unit per millimetre,
// device y growing downwards from 100: the world point (x, y) lands on
// (x, 99 - y) for whole numbers.
class LineDrawTest : public testing::Test {
 protected:
  LineDrawTest() {
    auto surface = std::make_unique<gdi::RecordingSurface>();
    recording_ = surface.get();
    hdc_ = gdi::CreateSurfaceDC(std::move(surface));
    dc_ = std::make_unique<owl::TDC>(hdc_);
    view_.origin = TPoint(0, 100);
    view_.world = BoundingBox(VPt(0, 0), VPt(100, 100));
    env_ = std::make_unique<TestEnv>(&view_, dc_.get(), &system_, kLinePen);
  }
  // The environment and the TDC both use hdc_, so both are destroyed before DeleteDC.
  ~LineDrawTest() override {
    env_.reset();
    dc_.reset();
    DeleteDC(hdc_);
  }

  Calls Drawn(const DObject& object, int expectedResult = 1) {
    recording_->Clear();
    EXPECT_EQ(object.Draw(*env_), expectedResult);
    return recording_->Calls();
  }

  static DLine Line(VPt from, VPt to, double width = 0, char lineType = PS_SOLID) {
    DLine line(from, to);
    line.width.SetOwn(width);
    line.lineType.SetOwn(lineType);
    return line;
  }

  DrawingView view_;
  VirtCoordSystem system_;
  gdi::RecordingSurface* recording_ = nullptr;
  HDC hdc_ = nullptr;
  std::unique_ptr<owl::TDC> dc_;
  std::unique_ptr<TestEnv> env_;
};

TEST_F(LineDrawTest, ALineDrawsWithItsPenAndSetsItsEndPixel) {
  DLine line = Line(VPt(10, 10), VPt(20, 30), 3, PS_DASHDOT);
  line.color.SetOwn(6);
  // Pen(3,3,...) is style 3, dash-dot, with a width of 3 mm at one unit per millimetre; world y 10
  // and 30 land on rows 89 and 69. LineTo leaves out its last pixel, so SetPixel sets it, and the
  // closing Pen call puts the earlier pen back. The pen is recorded in kLinePen, the colour given
  // to the environment, while MapColor is asked for index 6.
  EXPECT_EQ(Drawn(line), (Calls{"Pen(3,3,0x0000FF)", "MoveTo(10,89)", "LineTo(20,69)", "SetPixel(20,69,0x0000FF)",
                                "Pen(0,0,0x000000)"}));
  EXPECT_EQ(env_->mapped, 6);
}

TEST_F(LineDrawTest, TheViewClipsTheLine) {
  struct Case {
    const char* id;
    VPt from, to;
    Calls lines;  // between the pen and the end pixel
  } cases[] = {
      {"across the view", {-50, 50}, {150, 50}, {"MoveTo(0,49)", "LineTo(100,49)"}},
      {"from inside to far outside", {50, 50}, {50, 1e9}, {"MoveTo(50,49)", "LineTo(50,0)"}},
      {"through the corner", {-1, -2}, {60, 120}, {"MoveTo(0,99)", "LineTo(50,0)"}},
  };
  // Every draw records five calls: the pen, MoveTo, LineTo, the end pixel and the pen put back.
  // Through the corner, the line of slope 2 enters at world (0, 0) and leaves at (50, 100), device
  // (0, 99) and (50, 0).
  for (const Case& c : cases) {
    Calls calls = Drawn(Line(c.from, c.to));
    ASSERT_EQ(calls.size(), 5u) << c.id;
    EXPECT_EQ(Calls(calls.begin() + 1, calls.begin() + 3), c.lines) << c.id;
  }
}

TEST_F(LineDrawTest, ALineOutsideTheViewDrawsNothingAndAsksNoColour) {
  // Both lines lie wholly outside the view, one above it and one to its left: Draw returns 0,
  // records nothing and leaves the budget at 5.
  env_->budget = 5;
  EXPECT_EQ(Drawn(Line(VPt(-10, 120), VPt(110, 120)), 0), Calls{});
  EXPECT_EQ(Drawn(Line(VPt(-10, 5), VPt(-1, 50)), 0), Calls{});
  EXPECT_EQ(env_->budget, 5);
}

TEST_F(LineDrawTest, TheLineFollowsTheEnvironmentsCoordinateSystem) {
  system_.scaleX = 2;
  system_.scaleY = 2;
  system_.offset = VPt(10, 0);
  // Points pass through the coordinate system first: (0, 0) becomes (10, 0) and (5, 10) becomes
  // (20, 20), which land on rows 99 and 79.
  Calls calls = Drawn(Line(VPt(0, 0), VPt(5, 10)));
  EXPECT_EQ(Calls(calls.begin() + 1, calls.begin() + 3), (Calls{"MoveTo(10,99)", "LineTo(20,79)"}));
}

TEST_F(LineDrawTest, PenWidthsFromMillimetres) {
  const double huge = 1e300;
  struct Case {
    double width, scale, factor;
    int pixels;
  } cases[] = {
      {0, 4, 1, 0},  // the thinnest pen
      {0.5, 4, 1, 2},
      {0.3, 4, 1, 1},   // 1.2 truncated
      {0.35, 2, 1, 0},  // 0.7 truncated
      {0.5, 4, 2, 4},   // the environment maps the width first
      {-1, 4, 1, 0},    // from a damaged file
      {std::numeric_limits<double>::quiet_NaN(), 4, 1, 0},
      {huge, 4, 1, static_cast<int>(DrawingView::DeviceLimit)},
  };
  // The device width is the width times the environment's factor times the view's scale,
  // truncated: 0.5 × 2 × 4 gives 4. Negative and NaN widths give 0, and a huge one stops at
  // DeviceLimit.
  for (const Case& c : cases) {
    view_.scale = c.scale;
    env_->widthFactor = c.factor;
    EXPECT_EQ(LinePen::DeviceWidth(*env_, c.width), c.pixels) << c.width << " at " << c.scale;
  }
  view_.scale = 4;
  env_->widthFactor = 1;
  view_.world = BoundingBox(VPt(0, 0), VPt(25, 25));
  EXPECT_EQ(Drawn(Line(VPt(1, 1), VPt(2, 2), 0.5)).front(), "Pen(0,2,0x0000FF)");
}

TEST_F(LineDrawTest, PenStylesFromTheLineTypeByte) {
  struct Case {
    char lineType;
    const char* pen;
  } cases[] = {
      {0, "Pen(0,0,0x0000FF)"}, {1, "Pen(1,0,0x0000FF)"}, {2, "Pen(2,0,0x0000FF)"},
      {3, "Pen(3,0,0x0000FF)"}, {4, "Pen(4,0,0x0000FF)"}, {static_cast<char>(0xFF), "Pen(0,0,0x0000FF)"},
  };
  // Bytes 0 to 4 become those pen styles; 0xFF falls back to 0, the solid pen.
  for (const Case& c : cases)
    EXPECT_EQ(Drawn(Line(VPt(1, 1), VPt(2, 2), 0, c.lineType)).front(), c.pen) << static_cast<int>(c.lineType);
}

TEST_F(LineDrawTest, CirclesAndEllipsesDrawInTheirLocalSystems) {
  DCircle circle;
  circle.centre = VPt(50, 50);
  circle.radius = 10;
  circle.start = Angle(90, true);
  circle.end = Angle(90, true);  // one point, at the top
  circle.width.SetOwn(2);
  circle.lineType.SetOwn(PS_DASH);
  circle.color.SetOwn(4);
  // Start and end both at 90° shrink the arc to the point (50, 60), device (50, 39); PS_DASH gives
  // style 1, and 2 mm gives width 2.
  EXPECT_EQ(Drawn(circle),
            (Calls{"Pen(1,2,0x0000FF)", "MoveTo(50,39)", "SetPixel(50,39,0x0000FF)", "Pen(0,0,0x000000)"}));
  EXPECT_EQ(env_->mapped, 4);

  DEllipse ellipse;
  ellipse.centre = VPt(50, 50);
  ellipse.a = 10;
  ellipse.b = 5;
  ellipse.rotation = Angle(90, true);  // the a-axis points up
  EXPECT_EQ(Drawn(ellipse),
            (Calls{"Pen(0,0,0x0000FF)", "MoveTo(50,39)", "SetPixel(50,39,0x0000FF)", "Pen(0,0,0x000000)"}));

  ellipse.cutOut = 1;
  const Calls sector = Drawn(ellipse);
  // With cutOut set to 1, the last line drawn before the pen goes back runs from the centre,
  // device (50, 49), to the tip of the a-axis.
  EXPECT_EQ(Calls(sector.end() - 3, sector.end() - 1), (Calls{"MoveTo(50,49)", "LineTo(50,39)"}));
}

// The pen selected into dc, read by putting it back at once.
HGDIOBJ SelectedPen(HDC dc) {
  HGDIOBJ pen = SelectObject(dc, GetStockObject(BLACK_PEN));
  SelectObject(dc, pen);
  return pen;
}

TEST_F(LineDrawTest, PensOfOneLookAreSharedAndANestedPenNeverTakesAnOuterOne) {
  HGDIOBJ shared = nullptr;
  {
    const LinePen pen(*env_, 0, PS_SOLID, kLinePen);
    // Two pens of one look, the second made after the first is gone, must get the same handle.
    shared = SelectedPen(hdc_);
  }
  {
    const LinePen pen(*env_, 0, PS_SOLID, kLinePen);
    EXPECT_EQ(SelectedPen(hdc_), shared);
  }

  // More pens in use at once, each inside the last, than the environment
  // keeps; then one look again, inside them all.
  std::vector<std::unique_ptr<LinePen>> nested;
  std::vector<HGDIOBJ> handles;
  // Twelve pens of reds 1 to 12, each still in use while the next is made: every new handle must
  // differ from all earlier ones. The thirteenth has the third's look while the third is still in
  // use.
  for (int i = 1; i <= 12; ++i) {
    nested.push_back(std::make_unique<LinePen>(*env_, 0, PS_SOLID, TColor(i, 0, 0)));
    handles.push_back(SelectedPen(hdc_));
    EXPECT_EQ(std::count(handles.begin(), handles.end(), handles.back()), 1) << i;
  }
  nested.push_back(std::make_unique<LinePen>(*env_, 0, PS_SOLID, TColor(3, 0, 0)));
  handles.push_back(SelectedPen(hdc_));

  // Each outer pen comes back as it was, in its own colour.
  while (nested.size() > 1) {
    recording_->Clear();
    nested.pop_back();
    handles.pop_back();
    char pen[32];
    std::snprintf(pen, sizeof pen, "Pen(0,0,0x%06X)", static_cast<unsigned>(nested.size()));
    EXPECT_EQ(recording_->Calls(), Calls{pen});
    EXPECT_EQ(SelectedPen(hdc_), handles.back()) << nested.size();
  }
}

TEST(LinePixels, TheLastPixelOfALineIsDrawn) {
  MemoryCanvas canvas(10, 10);
  DrawingView view;
  view.origin = TPoint(0, 10);
  view.world = BoundingBox(VPt(0, 0), VPt(10, 10));
  VirtCoordSystem system;
  DrawEnv env(&view, &canvas.Dc(), &system, TColor::Black);
  const DLine line(VPt(2, 2), VPt(7, 2));  // device row 7, columns 2 to 7
  EXPECT_EQ(line.Draw(env), 1);
  // Every pixel of the line is set, the end at column 7 included, and the pixels just past both
  // ends and the one above stay white.
  for (int x = 2; x <= 7; ++x) EXPECT_EQ(canvas.At(x, 7), TColor::Black) << x;
  EXPECT_EQ(canvas.At(1, 7), TColor::White);
  EXPECT_EQ(canvas.At(8, 7), TColor::White);
  EXPECT_EQ(canvas.At(7, 6), TColor::White);
}

}  // namespace
