#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <cstdio>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "model/conic/conic_arc_drawing.h"
#include "model/conic/conic_arc_measure.h"
#include "model/distance_to_segment.h"
#include "model/view/draw_env.h"
#include "model/view/drawing_view.h"
#include "model/view/line_pen.h"
#include "model/virt_coord_system.h"
#include "platform/owl/dc.h"
#include "platform/owl/gdi_objects.h"
#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/recording_surface.h"

namespace {

using owl::TColor;
using owl::TPoint;

constexpr TColor kPenColor = TColor::LtRed;

VirtCoordSystem Frame(VPt centre, double a, double b, double rotation = 0) {
  VirtCoordSystem frame;
  frame.offset = centre;
  frame.scaleX = a;
  frame.scaleY = b;
  frame.SetRotation(Angle(rotation, true));
  return frame;
}

// An environment that notes the colour index it is asked to map.
class IndexNotingEnv : public DrawEnv {
 public:
  using DrawEnv::DrawEnv;
  int16_t MapColor(int16_t index) const override {
    mapped = index;
    return index;
  }
  mutable int16_t mapped = -1;
};

// Drawing into a recording device context. The view shows the world from
// (0, 0) at one device unit per millimetre, device y growing downwards from
// 100: the world point (x, y) lands on (x, 99 - y) for whole numbers.
class ConicArcDrawing : public testing::Test {
 protected:
  ConicArcDrawing() {
    auto surface = std::make_unique<gdi::RecordingSurface>();
    recording_ = surface.get();
    hdc_ = gdi::CreateSurfaceDC(std::move(surface));
    dc_ = std::make_unique<owl::TDC>(hdc_);
    view_.origin = TPoint(0, 100);
    env_ = std::make_unique<IndexNotingEnv>(&view_, dc_.get(), &system_, kPenColor);
    recording_->Clear();
  }
  ~ConicArcDrawing() override {
    env_.reset();
    dc_.reset();
    DeleteDC(hdc_);
  }

  std::vector<std::string> Draw(const VirtCoordSystem& frame, double start, double end, char cutOut = 0, char chord = 0,
                                double width = 0, char lineType = PS_SOLID) {
    recording_->Clear();
    DrawConicArc(*env_, &frame, Angle(start, true), Angle(end, true), cutOut, chord, width, lineType,
                 GrpValue<int16_t>(4));
    return recording_->Calls();
  }

  // The device points of the drawn polylines and lines, in order.
  static std::vector<TPoint> Points(const std::vector<std::string>& calls) {
    std::vector<TPoint> points;
    for (const std::string& call : calls) {
      int x, y;
      if (std::sscanf(call.c_str(), "MoveTo(%d,%d)", &x, &y) == 2 ||
          std::sscanf(call.c_str(), "LineTo(%d,%d)", &x, &y) == 2)
        points.emplace_back(x, y);
    }
    return points;
  }

  static int Count(const std::vector<std::string>& calls, const std::string& prefix) {
    int n = 0;
    for (const std::string& call : calls) n += call.rfind(prefix, 0) == 0;
    return n;
  }

  DrawingView view_;
  VirtCoordSystem system_;
  gdi::RecordingSurface* recording_ = nullptr;
  HDC hdc_ = nullptr;
  std::unique_ptr<owl::TDC> dc_;
  std::unique_ptr<IndexNotingEnv> env_;
};

TEST_F(ConicArcDrawing, ZeroSemiAxisDrawsNothingAndAsksNoColour) {
  env_->budget = 5;
  EXPECT_EQ(Draw(Frame(VPt(50, 50), 0, 10), 0, 360), std::vector<std::string>{});
  EXPECT_EQ(Draw(Frame(VPt(50, 50), 10, 1e-7), 0, 360), std::vector<std::string>{});
  EXPECT_EQ(env_->budget, 5);
}

// Values a damaged file keeps bit for bit: nothing drawn, or a bounded
// number of steps, never a hang.
TEST_F(ConicArcDrawing, DamagedOrHugeConicsStayBounded) {
  const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    const char* id;
    VirtCoordSystem frame;
    double start, end;
  } nothing[] = {
      {"nan radius", Frame(VPt(50, 50), nan, nan), 0, 360},
      {"infinite radius", Frame(VPt(50, 50), inf, inf), 0, 360},
      {"nan centre", Frame(VPt(nan, 50), 10, 10), 0, 360},
      {"infinite centre", Frame(VPt(50, -inf), 10, 10), 0, 360},
      {"nan rotation", Frame(VPt(50, 50), 10, 5, nan), 0, 360},
      {"nan start", Frame(VPt(50, 50), 10, 10), nan, 90},
      {"infinite end", Frame(VPt(50, 50), 10, 10), 0, inf},
  };
  for (const auto& c : nothing) EXPECT_EQ(Draw(c.frame, c.start, c.end), std::vector<std::string>{}) << c.id;
  const std::vector<std::string> beyond = Draw(Frame(VPt(50, 50), 1e308, 1e308), 0, 360);  // a span beyond the doubles
  EXPECT_EQ(Count(beyond, "MoveTo") + Count(beyond, "LineTo"), 0);

  const std::vector<std::string> huge = Draw(Frame(VPt(50, 50), 1e12, 1e12), 0, 360);
  EXPECT_GT(Count(huge, "LineTo"), 0);
  EXPECT_LE(Count(huge, "LineTo"), 2 * 16384);
  EXPECT_EQ(Count(Draw(Frame(VPt(50, 50), 10, 10), 1e300, 2e300), "MoveTo"), 1);
}

TEST_F(ConicArcDrawing, StartEqualToEndDrawsOnePoint) {
  EXPECT_EQ(Draw(Frame(VPt(50, 50), 10, 10), 0, 0),
            (std::vector<std::string>{"Pen(0,0,0x0000FF)", "MoveTo(60,49)", "SetPixel(60,49,0x0000FF)",
                                      "Pen(0,0,0x000000)"}));
}

// Counter-clockwise from the start: the upper half towards -a, the lower
// back to +a, as one chain that closes on its first point.
TEST_F(ConicArcDrawing, WholeCircleIsOneClosedChain) {
  const std::vector<std::string> calls = Draw(Frame(VPt(50, 50), 10, 10), 0, 360);
  // Every two device units of x from 10 to -10 and back.
  EXPECT_EQ(Count(calls, "MoveTo"), 1);
  EXPECT_EQ(Count(calls, "LineTo"), 20);
  EXPECT_EQ(Count(calls, "SetPixel"), 0) << "the last point is the first, set already";
  const std::vector<TPoint> points = Points(calls);
  ASSERT_EQ(points.size(), 21u);
  EXPECT_EQ(points[0], TPoint(60, 49));
  EXPECT_EQ(points[5], TPoint(50, 39));  // the top
  EXPECT_EQ(points[10], TPoint(40, 49));
  EXPECT_EQ(points[15], TPoint(50, 59));  // the bottom
  EXPECT_EQ(points[20], TPoint(60, 49));
  for (int i = 0; i <= 10; ++i) EXPECT_LE(points[i].y, 49) << i;
  for (int i = 10; i <= 20; ++i) EXPECT_GE(points[i].y, 49) << i;
}

TEST_F(ConicArcDrawing, ArcAcrossTheAxisUsesTheSecondTurn) {
  const std::vector<std::string> calls = Draw(Frame(VPt(50, 50), 10, 10), 300, 60);
  const std::vector<TPoint> points = Points(calls);
  EXPECT_EQ(Count(calls, "MoveTo"), 1);
  ASSERT_FALSE(points.empty());
  EXPECT_EQ(points.front(), TPoint(55, 58));  // 300 degrees
  EXPECT_EQ(points.back(), TPoint(55, 40));   // 60 degrees
  EXPECT_TRUE(std::find(points.begin(), points.end(), TPoint(60, 49)) != points.end());
  for (const TPoint& p : points) EXPECT_GE(p.x, 55);
  EXPECT_EQ(Count(calls, "SetPixel(55,40,"), 1) << "the end, which line drawing leaves out";
}

// A quarter from (60, 49) to (50, 39) around (50, 49). A sector or a
// segment goes on from the arc's end and closes on its start; the lines it
// does not take are drawn on their own, with the same pen.
TEST_F(ConicArcDrawing, CutOutLinesAndChordCloseTheOutline) {
  const VirtCoordSystem circle = Frame(VPt(50, 50), 10, 10);
  const struct {
    const char* id;
    char cutOut, chord;
    std::vector<std::string> tail;
  } cases[] = {
      {"none", 0, 0, {"SetPixel(50,39,0x0000FF)"}},
      {"start line", kCutOutStartLine, 0, {"SetPixel(50,39,0x0000FF)", "MoveTo(50,49)", "LineTo(60,49)"}},
      {"end line", kCutOutEndLine, 0, {"SetPixel(50,39,0x0000FF)", "MoveTo(50,49)", "LineTo(50,39)"}},
      {"sector", kCutOutStartLine | kCutOutEndLine, 0, {"LineTo(50,49)", "LineTo(60,49)"}},
      {"chord", 0, 1, {"LineTo(60,49)"}},
      {"chord and start line", kCutOutStartLine, 1, {"LineTo(60,49)", "MoveTo(50,49)", "LineTo(60,49)"}},
      {"sector and chord",
       kCutOutStartLine | kCutOutEndLine,
       1,
       {"LineTo(50,49)", "LineTo(60,49)", "MoveTo(60,49)", "LineTo(50,39)"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> calls = Draw(circle, 0, 90, c.cutOut, c.chord);
    EXPECT_EQ(calls.front(), "Pen(0,0,0x0000FF)") << c.id;
    calls.pop_back();  // the pen put back
    ASSERT_GE(calls.size(), c.tail.size()) << c.id;
    const std::vector<std::string> tail(calls.end() - static_cast<long>(c.tail.size()), calls.end());
    EXPECT_EQ(tail, c.tail) << c.id;
    EXPECT_EQ(Count(calls, "Pen("), 1) << c.id;
  }
}

TEST_F(ConicArcDrawing, PenFromWidthLineTypeAndEffectiveColour) {
  view_.scale = 4;
  GrpValue<int16_t> color(3);
  int16_t groupColor = 7;
  color.Follow(&groupColor);
  const VirtCoordSystem frame = Frame(VPt(10, 10), 2, 1);
  recording_->Clear();
  DrawConicArc(*env_, &frame, Angle(0, true), Angle(90, true), 0, 0, 0.6, PS_DOT, color);
  ASSERT_FALSE(recording_->Calls().empty());
  EXPECT_EQ(recording_->Calls().front(), "Pen(2,2,0x0000FF)");  // 0.6 mm x 4 truncated
  EXPECT_EQ(env_->mapped, 7);
  EXPECT_EQ(recording_->Calls().back(), "Pen(0,0,0x000000)");
}

TEST_F(ConicArcDrawing, EnvironmentKeepsItsCoordinateSystem) {
  Draw(Frame(VPt(50, 50), 10, 5, 30), 10, 200);
  EXPECT_EQ(env_->coordSystem, &system_);
}

// A mirrored system draws the mirror image: the arc in the other quadrant,
// the cut-out line still at the image of the start, a whole circle whole.
TEST_F(ConicArcDrawing, MirroredSystemDrawsTheMirrorImage) {
  system_.scaleX = -1;
  system_.offset = VPt(100, 0);  // x -> 100 - x keeps the centre (50, 50)
  const std::vector<std::string> quarter = Draw(Frame(VPt(50, 50), 10, 10), 0, 90, kCutOutStartLine);
  const std::vector<TPoint> points = Points(quarter);
  ASSERT_GE(points.size(), 2u);
  for (const TPoint& p : points) {
    EXPECT_LE(p.x, 50);
    EXPECT_LE(p.y, 49);
  }
  EXPECT_EQ(points[points.size() - 2], TPoint(50, 49));
  EXPECT_EQ(points.back(), TPoint(40, 49));

  const std::vector<std::string> whole = Draw(Frame(VPt(50, 50), 10, 10), 0, 360);
  EXPECT_EQ(Count(whole, "LineTo"), 20);
}

// Under a sheared system (a turned symbol in an unevenly scaled one) a
// circle becomes a turned ellipse and an elliptic arc another one: every
// drawn point lies on the exact image of the arc, and the drawing reaches
// all of it, both ends included.
TEST_F(ConicArcDrawing, ShearedSystemDrawsTheExactImage) {
  system_.origin = VPt(50, 50);
  system_.offset = VPt(50, 50);
  struct Case {
    double mirror;  // -1: the system mirrors as well
    VirtCoordSystem frame;
    double start, end;
  };
  const Case cases[] = {{1, Frame(VPt(45, 50), 30, 30), 0, 360},   {1, Frame(VPt(50, 45), 30, 15, 20), 300, 120},
                        {1, Frame(VPt(50, 50), 25, 10, 100), 10, 200}, {-1, Frame(VPt(45, 50), 30, 30), 20, 250},
                        {-1, Frame(VPt(50, 45), 30, 15, 20), 300, 120}};
  for (const Case& c : cases) {
    system_.SetLinear(1.2, 0.6, 0.3 * c.mirror, 0.9 * c.mirror);
    const std::vector<TPoint> drawn = Points(Draw(c.frame, c.start, c.end));
    ASSERT_GE(drawn.size(), 10u);
    // The arc's image, finely sampled, on the device.
    std::vector<VPt> image;
    const double a = c.frame.scaleX, b = c.frame.scaleY;
    double t1 = std::atan2(Angle(c.start, true).Sin() / b, Angle(c.start, true).Cos() / a);
    double t2 = std::atan2(Angle(c.end, true).Sin() / b, Angle(c.end, true).Cos() / a);
    if (t2 <= t1) t2 += 2 * std::numbers::pi;
    for (int i = 0; i <= 2000; ++i) {
      const double t = t1 + (t2 - t1) * i / 2000, x = a * std::cos(t), y = b * std::sin(t);
      const VPt local(x * c.frame.Cos() - y * c.frame.Sin(), x * c.frame.Sin() + y * c.frame.Cos());
      const TPoint d = view_.WorldToScreen(system_.Transform(c.frame.offset + local));
      image.emplace_back(d.x, d.y);
    }
    const auto nearest = [](const std::vector<VPt>& points, VPt p) {
      double best = 1e300;
      for (const VPt& q : points) best = std::min(best, q.Distance(p));
      return best;
    };
    std::vector<VPt> drawnPoints;
    for (const TPoint& p : drawn) drawnPoints.emplace_back(p.x, p.y);
    for (const VPt& p : drawnPoints) EXPECT_LE(nearest(image, p), 1.5) << c.mirror << " " << c.start << " " << p.x << "," << p.y;
    // Each sample of the image lies on the drawn chain.
    for (size_t i = 0; i < image.size(); i += 50) {
      double best = 1e300;
      for (size_t k = 1; k < drawnPoints.size(); ++k)
        best = std::min(best, DistanceToSegment(drawnPoints[k - 1], drawnPoints[k], image[i]));
      EXPECT_LE(best, 1.5) << c.mirror << " " << c.start << " " << i;
    }
    EXPECT_LE(nearest(drawnPoints, image.front()), 1.5);
    EXPECT_LE(nearest(drawnPoints, image.back()), 1.5);
  }
}

// Real pixels: the whole circle's end pixel, which line drawing leaves out,
// is set; an empty arc sets exactly one pixel.
TEST(ConicArcPixels, EndPixelsAreSet) {
  owl::TMemoryDC dc;
  owl::TBitmap bitmap(dc, 100, 100);
  dc.SelectObject(bitmap);
  dc.PatBlt(owl::TRect(0, 0, 100, 100), WHITENESS);
  DrawingView view;
  view.origin = TPoint(0, 100);
  VirtCoordSystem system;
  {
    DrawEnv env(&view, &dc, &system, kPenColor);
    const VirtCoordSystem circle = Frame(VPt(50, 50), 10, 10);
    DrawConicArc(env, &circle, Angle(0, true), Angle(360, true), 0, 0, 0, PS_SOLID, GrpValue<int16_t>(1));
    const VirtCoordSystem dot = Frame(VPt(20, 20), 5, 5);
    DrawConicArc(env, &dot, Angle(45, true), Angle(45, true), 0, 0, 0, PS_SOLID, GrpValue<int16_t>(1));
  }
  EXPECT_EQ(dc.GetPixel(TPoint(60, 49)), kPenColor);
  EXPECT_EQ(dc.GetPixel(TPoint(40, 49)), kPenColor);
  EXPECT_EQ(dc.GetPixel(TPoint(50, 39)), kPenColor);
  EXPECT_EQ(dc.GetPixel(TPoint(50, 59)), kPenColor);
  EXPECT_EQ(dc.GetPixel(TPoint(50, 49)), TColor::White);
  // 45 degrees on a circle of 5 around (20, 20): (23.54, 23.54).
  EXPECT_EQ(dc.GetPixel(TPoint(24, 75)), kPenColor);
  int dotPixels = 0;
  for (int x = 10; x < 30; ++x)
    for (int y = 70; y < 90; ++y) dotPixels += dc.GetPixel(TPoint(x, y)) == kPenColor;
  EXPECT_EQ(dotPixels, 1);
  dc.RestoreBitmap();
}

// Drawn inverted, an outline changes exactly the pixels that drawing it in
// its colour sets: a pixel set twice would be inverted back and missing
// from the preview.
TEST(ConicArcPixels, AnInvertedOutlineSetsEachPixelOnce) {
  const struct {
    const char* id;
    VirtCoordSystem frame;
    double start, end;
    char cutOut, chord;
  } cases[] = {
      {"whole circle", Frame(VPt(50, 50), 20, 20), 0, 360, 0, 0},
      {"whole turned ellipse", Frame(VPt(50, 50), 30, 12, 30), 0, 360, 0, 0},
      {"across the a-axis", Frame(VPt(50, 50), 20, 20), 300, 60, 0, 0},
      {"across the far side", Frame(VPt(50, 50), 20, 20), 120, 240, 0, 0},
      {"sector", Frame(VPt(50, 50), 20, 20), 30, 200, kCutOutStartLine | kCutOutEndLine, 0},
      {"segment", Frame(VPt(50, 50), 20, 15, 10), 30, 200, 0, 1},
      {"start line", Frame(VPt(50, 50), 20, 20), 30, 200, kCutOutStartLine, 0},
      {"end line", Frame(VPt(50, 50), 20, 20), 30, 200, kCutOutEndLine, 0},
      {"chord and end line", Frame(VPt(50, 50), 20, 20), 30, 120, kCutOutEndLine, 1},
      {"sector and chord", Frame(VPt(50, 50), 20, 20), 30, 120, kCutOutStartLine | kCutOutEndLine, 1},
      {"turned sector and chord", Frame(VPt(50, 50), 30, 20, 30), 250, 340, kCutOutStartLine | kCutOutEndLine, 1},
      {"cut by the edge", Frame(VPt(95, 50), 20, 20), 0, 360, 0, 0},
  };
  for (const auto& c : cases) {
    std::vector<bool> set[2];
    for (int rop : {R2_COPYPEN, R2_NOT}) {
      owl::TMemoryDC dc;
      owl::TBitmap bitmap(dc, 100, 100);
      dc.SelectObject(bitmap);
      dc.PatBlt(owl::TRect(0, 0, 100, 100), WHITENESS);
      dc.SetROP2(rop);
      DrawingView view;
      view.origin = TPoint(0, 100);
      VirtCoordSystem system;
      {
        DrawEnv env(&view, &dc, &system, kPenColor);
        DrawConicArc(env, &c.frame, Angle(c.start, true), Angle(c.end, true), c.cutOut, c.chord, 0, PS_SOLID,
                     GrpValue<int16_t>(1));
      }
      std::vector<bool>& pixels = set[rop == R2_NOT];
      for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) pixels.push_back(dc.GetPixel(TPoint(x, y)) != TColor::White);
      dc.RestoreBitmap();
    }
    EXPECT_GT(std::count(set[0].begin(), set[0].end(), true), 20) << c.id;
    for (size_t i = 0; i < set[0].size(); ++i)
      EXPECT_EQ(set[1][i], set[0][i]) << c.id << " at (" << i % 100 << ", " << i / 100 << ")";
  }
}

// Ordinary wide arcs keep the pixels they have always had: a bound on the
// steps of pens wider than the picture leaves them alone. The pixels are
// kept as their count and a hash (FNV-1a over the changed ones, row by row).
TEST(ConicArcPixels, OrdinaryWideArcsKeepTheirPixels) {
  const struct {
    const char* id;
    VirtCoordSystem frame;
    double start, end;
    char cutOut, chord;
    double width;
    int rop;
    int count;
    uint64_t hash;
  } cases[] = {
      {"odd pen, whole circle", Frame(VPt(50, 50), 30, 30), 0, 360, 0, 0, 9, R2_COPYPEN, 1744, 5505660964803536405u},
      {"even pen, arc across the a-axis", Frame(VPt(45, 55), 35, 25, 20), 300, 100, 0, 0, 4, R2_COPYPEN, 347,
       12651448223224516721u},
      {"sector with chord, cut by the edge", Frame(VPt(80, 40), 40, 30, 30), 30, 250,
       kCutOutStartLine | kCutOutEndLine, 1, 5, R2_COPYPEN, 1245, 8078013933336199769u},
      {"inverted, wider than the conic", Frame(VPt(50, 50), 6, 4), 0, 360, 0, 0, 15, R2_NOT, 216, 7385154374388345021u},
  };
  for (const auto& c : cases) {
    owl::TMemoryDC dc;
    owl::TBitmap bitmap(dc, 100, 100);
    dc.SelectObject(bitmap);
    dc.PatBlt(owl::TRect(0, 0, 100, 100), WHITENESS);
    dc.SetROP2(c.rop);
    DrawingView view;
    view.origin = TPoint(0, 100);
    VirtCoordSystem system;
    {
      DrawEnv env(&view, &dc, &system, kPenColor);
      DrawConicArc(env, &c.frame, Angle(c.start, true), Angle(c.end, true), c.cutOut, c.chord, c.width, PS_SOLID,
                   GrpValue<int16_t>(1));
    }
    int count = 0;
    uint64_t hash = 14695981039346656037u;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x) {
        if (dc.GetPixel(TPoint(x, y)) == TColor::White) continue;
        ++count;
        for (const int v : {x, y}) hash = (hash ^ static_cast<uint64_t>(v)) * 1099511628211u;
      }
    dc.RestoreBitmap();
    EXPECT_EQ(count, c.count) << c.id;
    EXPECT_EQ(hash, c.hash) << c.id;
  }
}

// Drawn by rasters cut into bands of rows, an outline sets in each band
// exactly the pixels of the whole outline there: conics from a few pixels
// to far beyond the picture, turned, under systems that turn, mirror and
// shear, in every line type, thin and wide, with cut-out lines and chords,
// copied, inverted and xored, each band leaving the context as the whole.
TEST(ConicArcPixels, RastersCutIntoBandsSetTheWholeOutlinesPixels) {
  constexpr int kSize = 90;
  std::mt19937 random(72);
  auto uniform = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };
  auto below = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
  for (int i = 0; i < 500; ++i) {
    DrawingView view;
    view.origin = TPoint(0, kSize);
    view.scale = std::pow(10.0, uniform(-0.5, 1));
    VirtCoordSystem system;
    switch (below(4)) {
      case 0: break;
      case 1: system.SetLinear(0.8, -0.6, 0.6, 0.8); break;     // turned
      case 2: system.SetLinear(-1.0, 0.0, 0.0, 1.3); break;     // mirrored
      default: system.SetLinear(1.2, 0.6, 0.3, -0.9); break;    // sheared and mirrored
    }
    const double a = std::pow(10.0, uniform(0, 4.5)) / view.scale;
    const VirtCoordSystem frame = Frame(VPt(uniform(-20, 110), uniform(-20, 110)) / view.scale, a,
                                        a * uniform(0.05, 1), uniform(0, 360));
    const bool whole = below(3) == 0;
    const Angle start(whole ? 0 : uniform(0, 360), true), end(whole ? 360 : uniform(0, 360), true);
    const char cutOut = static_cast<char>(below(4)), chord = static_cast<char>(below(2));
    const double width = below(2) ? 0.0 : uniform(0, 12) / view.scale;
    const int lineType = below(6);
    const int rop = i % 3 == 0 ? R2_NOT : i % 3 == 1 ? R2_XORPEN : R2_COPYPEN;
    const int bands = 2 + below(30);

    std::vector<COLORREF> pixels[2];
    POINT position[2];
    for (const bool banded : {false, true}) {
      owl::TMemoryDC dc;
      owl::TBitmap bitmap(dc, kSize, kSize);
      dc.SelectObject(bitmap);
      dc.PatBlt(owl::TRect(0, 0, kSize, kSize), WHITENESS);
      dc.SetROP2(rop);
      {
        DrawEnv env(&view, &dc, &system, kPenColor);
        for (int band = 0; band < (banded ? bands : 1); ++band) {
          std::optional<DirectRaster> raster = DirectRaster::Of(dc.GetHDC());
          ASSERT_TRUE(raster);
          if (banded) raster->CutTo({0, kSize * band / bands, kSize, kSize * (band + 1) / bands});
          const DirectRaster::Pen pen = raster->MakePen(lineType, LinePen::DeviceWidth(env, width), kPenColor);
          DrawConicArc(env, *raster, pen, frame, start, end, cutOut, chord, width);
          raster->Finish();
        }
      }
      GetCurrentPositionEx(dc.GetHDC(), &position[banded]);
      for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) pixels[banded].push_back(dc.GetPixel(TPoint(x, y)));
      dc.RestoreBitmap();
    }
    size_t differ = 0;
    while (differ < pixels[0].size() && pixels[0][differ] == pixels[1][differ]) ++differ;
    ASSERT_EQ(differ, pixels[0].size())
        << "case " << i << ": " << bands << " bands, the first pixel that differs at (" << differ % kSize << ", "
        << differ / kSize << ")";
    EXPECT_EQ(position[1].x, position[0].x) << "case " << i;
    EXPECT_EQ(position[1].y, position[0].y) << "case " << i;
  }
}

// A conic within a pixel of its centre, pen included, is that one pixel;
// one just larger is stepped as before.
TEST_F(ConicArcDrawing, SubPixelConicsAreTheirCentrePixel) {
  EXPECT_EQ(Draw(Frame(VPt(50, 50), 0.4, 0.3), 0, 360), (std::vector<std::string>{"SetPixel(50,49,0x0000FF)"}));
  EXPECT_GT(Count(Draw(Frame(VPt(50, 50), 0.4, 0.3), 0, 360, 0, 0, 0.7), "LineTo"), 0) << "a wide pen reaches further";
  EXPECT_GT(Count(Draw(Frame(VPt(50, 50), 1.5, 1.5), 0, 360), "LineTo"), 0);
}

// The recording surface shows 1024 x 768 device units: a conic far larger
// is stepped only where it can show, in steps of the usual 2 units, and
// one wholly outside is not stepped at all.
TEST_F(ConicArcDrawing, HugeConicsAreSteppedOnlyOverTheVisibleRange) {
  const double r = 1e6;
  for (double rotation : {0.0, 30.0}) {
    SCOPED_TRACE(rotation);
    // The top of the circle crosses the view at y = 50.
    const VirtCoordSystem frame = Frame(VPt(500, 50 - r), r, r, rotation);
    const std::vector<TPoint> points = Points(Draw(frame, 0, 360));
    ASSERT_GT(points.size(), 100u);
    EXPECT_LT(points.size(), 2200u) << "about a screen's width of steps per half";
    int visible = 0;
    for (size_t i = 1; i < points.size(); ++i) {
      const bool inside = points[i].y >= 0 && points[i].y < 768 && points[i - 1].y >= 0 && points[i - 1].y < 768;
      if (!inside) continue;
      ++visible;
      EXPECT_LE(std::abs(points[i].x - points[i - 1].x), 3) << "the visible part keeps fine steps";
    }
    if (rotation == 0.0) {
      EXPECT_GT(visible, 400);
    }
  }
  EXPECT_EQ(Count(Draw(Frame(VPt(5000, 5000), 100, 100), 0, 360), "LineTo"), 0) << "a conic beside the view";
}

// Each step of a pen wider than the picture paints the whole picture: the
// steps are so few that the conic costs a few paintings of it, while a pen
// of ordinary width keeps steps of two units.
TEST_F(ConicArcDrawing, APenWiderThanThePictureTakesFewSteps) {
  const std::vector<std::string> wide = Draw(Frame(VPt(500, -300), 1e7, 1e7), 0, 360, 0, 0, 1e155);
  EXPECT_GT(Count(wide, "LineTo"), 0);
  EXPECT_LE(Count(wide, "LineTo"), 2 * 16) << "two halves of at most 16 steps";
  EXPECT_EQ(Count(Draw(Frame(VPt(500, -300), 100, 100), 0, 360, 0, 0, 9), "LineTo"), 200);
}

}  // namespace
