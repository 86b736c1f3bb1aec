// Dimensions drawn straight into the pixels: the pixels of drawing them
// through the device context, in every raster operation and colouring,
// also when several threads draw the same dimensions into bands at once.
#include <gtest/gtest.h>

#include <memory>
#include <numbers>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#include "annotation/dimension/dimension_drawing.h"
#include "model/objects/direct_canvas.h"
#include "model/view/draw_env.h"
#include "model/view/drawing_view.h"
#include "model/virt_coord_system.h"
#include "platform/win/direct_raster.h"
#include "tests/annotation/dimension_fixture.h"
#include "tests/model/memory_canvas.h"

using owl::TColor;
using owl::TPoint;

namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 120;

// Dimensions of every kind, mark and extension about the middle of a
// 160 x 120 pixel view, from below a pixel to far beyond the view.
DimensionData RandomDimension(std::mt19937& random) {
  auto uniform = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };
  auto below = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
  const double size = std::pow(10.0, uniform(-1.5, 3.5));
  DimensionData d;
  d.kind = static_cast<unsigned char>(below(4));  // 2 acts as linear, 3 as angular
  d.refPoint = {uniform(-20, 180), uniform(-20, 140)};
  const double a1 = uniform(0, 2 * std::numbers::pi), a2 = a1 + uniform(-1, 7);
  d.end1 = {size * std::cos(a1), size * std::sin(a1)};
  d.end2 = IsAngular(d) ? VPt(size * std::cos(a2), size * std::sin(a2))
                       : VPt(uniform(-size, size), uniform(-size, size));
  d.markKind = static_cast<unsigned char>(below(5));
  d.markSize = std::pow(10.0, uniform(-1.5, 2.5));
  d.visibleMarks = static_cast<unsigned char>(below(3));
  d.extension1 = below(3) == 0 ? uniform(-3, 30) : 0;
  d.extension2 = below(3) == 0 ? uniform(-3, 30) : 0;
  d.extLineType = static_cast<unsigned char>(below(2));
  d.extLineOverhang = uniform(0, 5);
  d.extLineLength1 = below(3) == 0 ? 0 : uniform(-20, 20);
  d.extLineLength2 = below(3) == 0 ? 0 : uniform(-20, 20);
  return d;
}

struct Mode {
  const char* id;
  int rop2;
  bool clipped;
  bool turned;  // under a system that turns the arcs off the axes
};

}  // namespace

TEST(DimensionDirect, GeometryShowsThePixelsOfTheContextsCalls) {
  // Arcs in the box of two corners and point by point, filled and open
  // arrows, ticks and round marks, copied, inverted, xored, clipped and
  // shifted.
  const Mode modes[] = {{"copied", R2_COPYPEN, false, false},
                        {"inverted", R2_NOT, false, false},
                        {"xored, clipped and shifted", R2_XORPEN, true, false},
                        {"inverted under a turn", R2_NOT, false, true},
                        {"masked, clipped, under a turn", R2_MASKPEN, true, true}};
  std::mt19937 random(17);
  for (const Mode& mode : modes) {
    for (int round = 0; round < 4; ++round) {
      DrawingView view;
      view.origin = TPoint(0, kHeight);
      view.scale = round % 2 ? 1.0 : 7.5;
      view.world = BoundingBox(VPt(0, 0), VPt(kWidth / view.scale, kHeight / view.scale));
      VirtCoordSystem system;
      if (mode.turned) {
        system.SetRotation(Angle(20 + round, true));
        system.offset = VPt(10, -5);
      }
      MemoryCanvas calls(kWidth, kHeight), direct(kWidth, kHeight);
      calls.FillWithPattern();
      direct.FillWithPattern();
      for (MemoryCanvas* canvas : {&calls, &direct}) {
        canvas->Dc().SetROP2(mode.rop2);
        if (mode.clipped) {
          canvas->Dc().SelectClipRgn(owl::TRegion(owl::TRect(12, 7, 130, 95)));
          canvas->Dc().SetWindowOrg(TPoint(-9, 4));
        }
      }
      DrawEnv callsEnv(&view, &calls.Dc(), &system, DrawMode::Normal);
      DrawEnv directEnv(&view, &direct.Dc(), &system, DrawMode::Normal);
      std::optional<DirectRaster> raster = DirectRaster::Of(direct.Dc().GetHDC());
      ASSERT_TRUE(raster);
      ASSERT_TRUE(dimension::MayDrawDirect(directEnv));
      for (int i = 0; i < 60; ++i) {
        const DimensionData d = RandomDimension(random);
        const TColor color(i * 4, 250 - i * 3, 99);
        dimension::DrawGeometry(callsEnv, d, color);
        dimension::DrawDirectGeometry(directEnv, d, *raster, color);
      }
      raster->Finish();
      EXPECT_EQ(direct.Pixels(), calls.Pixels()) << mode.id << ", round " << round;
    }
  }
}

class DimensionBands : public DimensionTest {};

TEST_F(DimensionBands, DrawnIntoBandsFromSeveralThreadsAsInOnePass) {
  // The same dimensions, with their values, drawn by four threads at once,
  // each into its own band, set the pixels one pass sets there; in their
  // own colours and in one colour.
  std::mt19937 random(23);
  std::vector<DDimension> dimensions;
  for (int i = 0; i < 40; ++i) {
    DDimension d = i % 2 ? Angular() : Linear();
    static_cast<DimensionData&>(d) = RandomDimension(random);
    d.color.SetOwn(static_cast<int16_t>(i % 8));
    d.text.refPoint = VPt(d.end2.x / 2, d.end2.y / 2);
    dimensions.push_back(d);
  }
  DrawingView view;
  view.origin = TPoint(0, kHeight);
  view.scale = 2.5;
  view.world = BoundingBox(VPt(0, 0), VPt(kWidth / view.scale, kHeight / view.scale));
  VirtCoordSystem system;
  for (const bool oneColour : {false, true}) {
    auto draw = [&](MemoryCanvas& canvas, DrawEnv& env) {
      std::optional<DirectRaster> raster = DirectRaster::Of(canvas.Dc().GetHDC());
      ASSERT_TRUE(raster);
      DirectCanvas direct(*raster);
      for (const DDimension& d : dimensions) EXPECT_TRUE(d.DrawDirect(env, direct));
      raster->Finish();
    };
    auto prepare = [&](DrawEnv& env) {
      env.palette = &drawing_.palette;
      if (oneColour) env.SetColorOverride(TColor(0, 0, 255));
    };
    MemoryCanvas whole(kWidth, kHeight);
    DrawEnv wholeEnv(&view, &whole.Dc(), &system, DrawMode::Normal);
    prepare(wholeEnv);
    draw(whole, wholeEnv);

    constexpr int kBands = 4;
    std::vector<std::unique_ptr<MemoryCanvas>> bands;
    std::vector<std::unique_ptr<DrawEnv>> envs;
    for (int b = 0; b < kBands; ++b) {
      bands.push_back(std::make_unique<MemoryCanvas>(kWidth, kHeight));
      const owl::TRect band(0, b * kHeight / kBands, kWidth, (b + 1) * kHeight / kBands);
      bands.back()->Dc().SelectClipRgn(owl::TRegion(band));
      envs.push_back(std::make_unique<DrawEnv>(&view, &bands.back()->Dc(), &system, DrawMode::Normal));
      prepare(*envs.back());
    }
    std::vector<std::thread> threads;
    for (int b = 0; b < kBands; ++b) threads.emplace_back([&, b] { draw(*bands[b], *envs[b]); });
    for (std::thread& thread : threads) thread.join();
    for (int b = 0; b < kBands; ++b) {
      for (int y = b * kHeight / kBands; y < (b + 1) * kHeight / kBands; ++y)
        for (int x = 0; x < kWidth; ++x)
          ASSERT_EQ(bands[b]->At(x, y), whole.At(x, y))
              << "band " << b << " at " << x << "," << y << (oneColour ? ", in one colour" : "");
    }
  }
}
