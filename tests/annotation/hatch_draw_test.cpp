// Drawing and picking hatches on real pixels: fills with islands, line and
// symbol patterns, clips, modes, and bounded work at extreme spacings and
// zooms.
#include <gtest/gtest.h>

#include <cfloat>
#include <chrono>
#include <cmath>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <vector>

#include "model/objects/direct_canvas.h"
#include "model/view/draw_env.h"
#include "model/view/drawing_view.h"
#include "model/virt_coord_system.h"
#include "platform/owl/dc.h"
#include "platform/owl/gdi_objects.h"
#include "platform/win/direct_raster.h"
#include "tests/annotation/banded_drawing.h"
#include "tests/annotation/hatch_fixture.h"
#include "tests/model/memory_canvas.h"
#include "tests/common/cpu_clock.h"

using owl::TColor;
using owl::TPoint;

namespace {

constexpr int kSize = 100;

class HatchPixels : public HatchTest {
 protected:
  void SetUp() override {
    HatchTest::SetUp();
    Zoom(1);
  }
  // The window shows the world from (0, 0), scale pixels a unit.
  void Zoom(double scale) {
    view_.origin = TPoint(0, kSize);
    view_.scale = scale;
    view_.world = BoundingBox(VPt(0, 0), VPt(kSize / scale, kSize / scale));
  }
  void Draw(const DSraf& hatch, DrawMode mode = DrawMode::Normal) {
    DrawEnv env(&view_, &canvas_.Dc(), &system_, mode);
    env.palette = nullptr;
    EXPECT_EQ(hatch.Draw(env), 1);
  }
  bool Black(int x, int y) const { return canvas_.At(x, y) == TColor::Black; }
  // Black at the world point.
  bool BlackAt(VPt p) const {
    const TPoint at = view_.WorldToScreen(p);
    return Black(at.x, at.y);
  }
  int BlackPixels() const {
    int count = 0;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) count += Black(x, y);
    return count;
  }
  std::set<int> BlackRowsInColumn(int x) const {
    std::set<int> rows;
    for (int y = 0; y < kSize; ++y)
      if (Black(x, y)) rows.insert(y);
    return rows;
  }

  MemoryCanvas canvas_{kSize, kSize};
  DrawingView view_;
  VirtCoordSystem system_;
};

TEST_F(HatchPixels, LinesAtTheMultiplesOfTheSpacingAboveTheBoxBottom) {
  Zoom(5);
  for (const auto& [spacing, lines] : {std::pair{3.0, 3}, std::pair{4.0, 2}}) {
    canvas_.Dc().PatBlt(owl::TRect(0, 0, kSize, kSize), WHITENESS);
    const std::unique_ptr<DSraf> hatch = LineHatch(10, spacing);
    Draw(*hatch);
    const std::set<int> rows = BlackRowsInColumn(25);
    EXPECT_EQ(static_cast<int>(rows.size()), lines) << spacing;
    for (int k = 1; k <= lines; ++k) EXPECT_TRUE(rows.count(view_.WorldToScreen(VPt(5, k * spacing)).y)) << k;
  }
}

TEST_F(HatchPixels, IslandsOfEitherOrientationStayEmptyAndAreNotPicked) {
  for (bool ccw : {true, false}) {
    canvas_.Dc().PatBlt(owl::TRect(0, 0, kSize, kSize), WHITENESS);
    DSraf hatch;
    hatch.color.SetOwn(0);
    // Closed outlines, as the boundary search gives them.
    AddPolygon(hatch, Square(0, 0, 80));
    AddPolygon(hatch, {VPt(0, 0)});
    AddPolygon(hatch, Square(30, 30, 20, ccw));
    AddPolygon(hatch, {VPt(30, 30)});
    Draw(hatch);
    EXPECT_TRUE(BlackAt(VPt(10, 10))) << ccw;
    EXPECT_FALSE(BlackAt(VPt(40, 40))) << ccw;
    EXPECT_EQ(hatch.Distance(system_, VPt(10, 10)), 0) << ccw;
    EXPECT_EQ(hatch.Distance(system_, VPt(40, 40)), DBL_MAX) << ccw;
    EXPECT_EQ(hatch.Distance(system_, VPt(90, 40)), DBL_MAX) << ccw;
  }
}

TEST_F(HatchPixels, CircularPartsCutAndAddInDrawingAndPicking) {
  // A square whose top edge bulges by a half disk (flag 0) and whose bottom
  // has a half disk cut away (flag 1).
  DSraf hatch;
  hatch.color.SetOwn(0);
  AddPolygon(hatch, {VPt(20, 20), VPt(80, 20), VPt(80, 50)});
  auto bulge = std::make_unique<CPCircle>();
  bulge->start = VPt(80, 50);
  bulge->centre = VPt(50, 50);
  bulge->radius = 30;
  bulge->startAngle = Angle(0, true);
  bulge->endAngle = Angle(180, true);
  hatch.contour.Append(std::move(bulge));
  AddPolygon(hatch, {VPt(20, 50)});
  auto cut = std::make_unique<CPCircle>();
  cut->start = VPt(20, 20);
  cut->centre = VPt(50, 20);
  cut->radius = 20;
  cut->startAngle = Angle(0, true);
  cut->endAngle = Angle(180, true);
  cut->flag = 1;
  hatch.contour.Append(std::move(cut));
  Draw(hatch);
  for (VPt in : {VPt(50, 70), VPt(25, 30)}) {
    EXPECT_TRUE(BlackAt(in)) << in.x << "," << in.y;
    EXPECT_EQ(hatch.Distance(system_, in), 0) << in.x << "," << in.y;
  }
  for (VPt out : {VPt(50, 25), VPt(50, 90)}) {
    EXPECT_FALSE(BlackAt(out)) << out.x << "," << out.y;
    EXPECT_EQ(hatch.Distance(system_, out), DBL_MAX) << out.x << "," << out.y;
  }
}

// In an unevenly scaled symbol, turned or sheared, a circular part's
// segment is the ellipse the circle becomes: the fill covers what picking
// finds inside, up to the pixels on the border.
TEST_F(HatchPixels, CircularPartsUnderUnevenOrShearedSystemsFillWhatIsPicked) {
  DSraf hatch;
  hatch.color.SetOwn(0);
  AddPolygon(hatch, {VPt(-15, -10), VPt(15, -10), VPt(15, 0)});
  auto bulge = std::make_unique<CPCircle>();
  bulge->start = VPt(15, 0);
  bulge->centre = VPt(0, 0);
  bulge->radius = 15;
  bulge->startAngle = Angle(0, true);
  bulge->endAngle = Angle(180, true);
  hatch.contour.Append(std::move(bulge));
  AddPolygon(hatch, {VPt(-15, 0)});
  auto hole = std::make_unique<CPCircle>();
  hole->start = VPt(-15, -10);
  hole->centre = VPt(0, 5);
  hole->radius = 4;
  hole->startAngle = Angle(0, true);
  hole->endAngle = Angle(0, true);  // a whole circle
  hole->flag = 1;
  hatch.contour.Append(std::move(hole));
  for (int shape = 0; shape < 3; ++shape) {
    SCOPED_TRACE(shape);
    canvas_.Dc().PatBlt(owl::TRect(0, 0, kSize, kSize), WHITENESS);
    system_ = VirtCoordSystem();
    system_.offset = VPt(50, 40);
    if (shape == 0) {
      system_.scaleX = 2;
    } else if (shape == 1) {
      system_.scaleX = 2;
      system_.scaleY = -1.2;
      system_.SetRotation(Angle(30, true));
    } else {
      system_.SetLinear(1.8, 0.9, 0.3, 1.1);
    }
    Draw(hatch);
    const auto picked = [&](int x, int y) { return hatch.Distance(system_, view_.ScreenToWorld(TPoint(x, y))) == 0; };
    int filled = 0;
    for (int y = 1; y + 1 < kSize; ++y)
      for (int x = 1; x + 1 < kSize; ++x) {
        filled += Black(x, y);
        if (Black(x, y) == picked(x, y)) continue;
        bool border = false;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) border = border || picked(x + dx, y + dy) != picked(x, y);
        EXPECT_TRUE(border) << x << "," << y;
      }
    EXPECT_GT(filled, 500);
  }
}

TEST_F(HatchPixels, PictureModeThreeDrawsSolidFillsOnly) {
  const std::unique_ptr<DSraf> solid = SquareHatch(50);
  Draw(*solid, DrawMode::PictureSolidHatches);
  EXPECT_TRUE(BlackAt(VPt(25, 25)));
  canvas_.Dc().PatBlt(owl::TRect(0, 0, kSize, kSize), WHITENESS);
  Draw(*LineHatch(50, 3), DrawMode::PictureSolidHatches);
  EXPECT_EQ(BlackPixels(), 0);
}

// A preview's budget of colour requests ends the pattern early.
TEST_F(HatchPixels, PatternsStopWhenTheBudgetIsUsedUp) {
  Zoom(5);
  const std::unique_ptr<DSraf> hatch = LineHatch(19, 1);
  DrawEnv env(&view_, &canvas_.Dc(), &system_, DrawMode::Normal);
  env.budget = 4;
  hatch->Draw(env);
  EXPECT_EQ(env.budget, 0);
  EXPECT_EQ(BlackRowsInColumn(50).size(), 3u);
  // A hatch out of view asks for nothing.
  env.budget = 4;
  std::unique_ptr<DSraf> away = LineHatch(19, 1);
  for (int i = 0; i < away->contour.Count(); ++i) away->contour[i].start += VPt(500, 0);
  away->Draw(env);
  EXPECT_EQ(env.budget, 4);
}

TEST_F(HatchPixels, EmptyOrDegenerateHatchesDrawNothingAndHaveNoExtent) {
  DSraf empty;
  Draw(empty);
  const BoundingBox box = empty.GetBoundingRect(system_);
  EXPECT_GT(box.min.x, box.max.x);
  EXPECT_EQ(empty.Distance(system_, VPt(0, 0)), DBL_MAX);
  DSraf point;
  AddPolygon(point, {VPt(5, 5), VPt(5, 5), VPt(5, 5)});
  Draw(point);
  EXPECT_EQ(BlackPixels(), 0);
}

// The hatch draws within the clip it finds and leaves it as it was.
TEST_F(HatchPixels, OuterClipIsKeptAndRestored) {
  owl::TDC& dc = canvas_.Dc();
  dc.SelectClipRgn(owl::TRegion(owl::TRect(0, 0, 50, kSize)));
  Draw(*SquareHatch(90));
  Draw(*LineHatch(90, 2));
  EXPECT_TRUE(BlackAt(VPt(20, 20)));
  EXPECT_FALSE(BlackAt(VPt(70, 20)));
  EXPECT_FALSE(BlackAt(VPt(70, 21)));
  const owl::TRect clip = dc.GetClipBox();
  EXPECT_EQ(clip.right, 50);
  EXPECT_EQ(clip.bottom, kSize);
}

TEST_F(HatchPixels, TemplateIsTiedToTheHatchOnlyWhileDrawing) {
  std::unique_ptr<DSraf> hatch = LineHatch(50, 3);
  hatch->color.SetOwn(0);
  DObject& templ = *hatch->Template();
  templ.color.SetOwn(12);
  Draw(*hatch);
  EXPECT_TRUE(BlackAt(VPt(25, 3)));
  EXPECT_EQ(*templ.color.Value(), 12);
  EXPECT_EQ(templ.Owner(), nullptr);
}

TEST_F(HatchPixels, SymbolGridsDrawTheBlockInEveryCell) {
  XBlock* star = libraries_.AddOwn("KRIZ");
  star->Add(std::make_unique<DLine>(VPt(-1, 0), VPt(1, 0)));
  star->Add(std::make_unique<DLine>(VPt(0, -1), VPt(0, 1)));
  root_.Add(SquareHatch(60));
  auto* hatch = static_cast<DSraf*>(root_.First());
  auto symbol = std::make_unique<DSymbol>();
  symbol->SetBlock(star);
  hatch->SetFillType(DSraf::Symbols, std::move(symbol));
  EXPECT_EQ(hatch->xSpacing, 2);
  hatch->xSpacing = hatch->ySpacing = 10;
  Draw(*hatch);
  // Crosses centred on the multiples of 10 (the box less the cell's corner).
  EXPECT_TRUE(BlackAt(VPt(30, 30)));
  EXPECT_TRUE(BlackAt(VPt(50, 10)));
  EXPECT_FALSE(BlackAt(VPt(35, 35)));
  EXPECT_FALSE(BlackAt(VPt(80, 80)));
  EXPECT_EQ(hatch->Template()->Owner(), nullptr);
  EXPECT_EQ(static_cast<DSymbol*>(hatch->Template())->rotation.Degrees(), 0);
}

// Spacings of 1e-6 and a 100 m hatch seen at a huge zoom: the work follows
// the visible pixels, and a pattern finer than a pixel fills solid.
TEST_F(HatchPixels, ExtremeSpacingsAndZoomsStayBounded) {
  XBlock* dot = libraries_.AddOwn("PIKA");
  dot->Add(std::make_unique<DLine>(VPt(0, 0), VPt(0, 0)));
  const auto started = CpuClock::now();
  const std::unique_ptr<DSraf> fine = LineHatch(50, 1e-6);
  Draw(*fine);
  EXPECT_TRUE(BlackAt(VPt(25, 25)));

  canvas_.Dc().PatBlt(owl::TRect(0, 0, kSize, kSize), WHITENESS);
  const std::unique_ptr<DSraf> symbols = SquareHatch(50);
  auto symbol = std::make_unique<DSymbol>();
  symbol->SetBlock(dot);
  symbols->SetFillType(DSraf::Symbols, std::move(symbol));
  symbols->xSpacing = symbols->ySpacing = 1e-5;
  Draw(*symbols);
  EXPECT_TRUE(BlackAt(VPt(25, 25)));

  // 100 000 mm wide at a million pixels a millimetre, spacing 1 mm: only
  // the lines in the 100-pixel window are drawn.
  canvas_.Dc().PatBlt(owl::TRect(0, 0, kSize, kSize), WHITENESS);
  Zoom(1e6);
  view_.origin = TPoint(0, kSize);
  const std::unique_ptr<DSraf> site = LineHatch(100000, 1e-5);
  Draw(*site);
  EXPECT_EQ(BlackRowsInColumn(50).size(), 10u);
  const std::unique_ptr<DSraf> huge = LineHatch(1e300, 1e-300);
  Draw(*huge);
  // Far from the origin, where k + 1 == k in doubles.
  view_.world = BoundingBox(VPt(1e17, 1e17), VPt(1e17 + 1e-4, 1e17 + 1e-4));
  const std::unique_ptr<DSraf> far = LineHatch(1e18, 1);
  Draw(*far);
  EXPECT_LT(CpuClock::now() - started, std::chrono::seconds(5));
}

// Hatches of every shape and pattern that draw straight into the pixels:
// solid, lines thin and wide, dashed, turned about points of their own,
// islands, circular parts, some reaching beyond the picture.
std::vector<std::unique_ptr<DSraf>> RandomHatches(unsigned seed, int count) {
  std::mt19937 random(seed);
  auto uniform = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };
  std::vector<std::unique_ptr<DSraf>> hatches;
  for (int i = 0; i < count; ++i) {
    auto hatch = std::make_unique<DSraf>();
    const VPt at(uniform(-10, kSize + 10), uniform(-10, kSize + 10));
    const double size = uniform(0.3, 60);
    const int corners = 3 + static_cast<int>(random() % 5);
    for (int c = 0; c < corners; ++c) {
      const double turn = 6.283185307179586 * c / corners;
      const double r = size * uniform(0.3, 1);
      hatch->contour.Append(std::make_unique<CPLine>(at + VPt(r * std::cos(turn), r * std::sin(turn))));
    }
    if (random() % 3 == 0) {
      auto arc = std::make_unique<CPCircle>();
      arc->centre = at + VPt(size / 3, 0);
      arc->radius = size / 2;
      arc->start = at;
      arc->startAngle = Angle(uniform(0, 360), true);
      arc->endAngle = Angle(uniform(0, 360), true);
      arc->flag = static_cast<unsigned char>(random() % 2);
      hatch->contour.Append(std::move(arc));
    }
    hatch->color.SetOwn(0);
    if (random() % 3) {
      auto line = std::make_unique<DLine>(VPt(0, 0), VPt(1, 0));
      line->lineType.SetOwn(static_cast<char>(random() % 5));
      line->width.SetOwn(random() % 2 ? 0.0 : uniform(0, 4));
      hatch->SetFillType(DSraf::Lines, std::move(line));
      hatch->ySpacing = uniform(0.5, 12);
      hatch->angle = Angle(uniform(0, 360), true);
      hatch->origin = VPt(uniform(0, kSize), uniform(0, kSize));
    }
    hatches.push_back(std::move(hatch));
  }
  return hatches;
}

// A pass split into bands drawn by threads at once, over the same hatches:
// each band shows what one pass over the whole picture shows there, in
// each raster operation the paints and previews use. (Run under a thread
// sanitizer, this also tells whether drawing writes to a hatch.)
TEST_F(HatchPixels, BandsDrawnByThreadsAtOnceShowWhatOnePassDraws) {
  const std::vector<std::unique_ptr<DSraf>> hatches = RandomHatches(7, 80);
  Zoom(1.3);
  for (const int rop : {R2_COPYPEN, R2_NOT}) {
    MemoryCanvas inTurn(kSize, kSize), whole(kSize, kSize), banded(kSize, kSize);
    for (MemoryCanvas* canvas : {&inTurn, &whole, &banded}) {
      canvas->Dc().SetROP2(rop);
      canvas->Dc().SelectClipRgn(owl::TRegion(owl::TRect(3, 2, kSize - 4, kSize - 1)));
    }
    {
      DrawEnv env(&view_, &whole.Dc(), &system_, DrawMode::Normal);
      env.palette = nullptr;
      std::optional<DirectRaster> raster = DirectRaster::Of(whole.Dc().GetHDC());
      ASSERT_TRUE(raster);
      DirectCanvas canvas(*raster);
      for (const auto& hatch : hatches) ASSERT_TRUE(hatch->DrawDirect(env, canvas));
      raster->Finish();
    }
    {
      DrawEnv env(&view_, &inTurn.Dc(), &system_, DrawMode::Normal);
      env.palette = nullptr;
      for (const auto& hatch : hatches) hatch->Draw(env);
    }
    // Each thread draws every hatch into its own band.
    constexpr int kBands = 4;
    std::vector<int> drawn(kBands, 0);
    DrawInBands(
        banded.Dc(), kSize, kSize, kBands,
        [&] {
          auto env = std::make_unique<DrawEnv>(&view_, &banded.Dc(), &system_, DrawMode::Normal);
          env->palette = nullptr;
          return env;
        },
        [&](int band, DrawEnv& env, DirectCanvas& canvas) {
          for (const auto& hatch : hatches) drawn[band] += hatch->DrawDirect(env, canvas);
        });
    for (int band = 0; band < kBands; ++band) EXPECT_EQ(drawn[band], static_cast<int>(hatches.size()));
    int differ = 0, fromContext = 0;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        differ += whole.At(x, y) != banded.At(x, y);
        fromContext += whole.At(x, y) != inTurn.At(x, y);
      }
    EXPECT_EQ(fromContext, 0) << "raster operation " << rop << ": one pass against the context's calls";
    EXPECT_EQ(differ, 0) << "raster operation " << rop << ": bands against one pass";
  }
}

}  // namespace
