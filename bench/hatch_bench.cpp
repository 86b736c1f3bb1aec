// The boundary search on large drawings (a grid of rooms, a misclick among
// disjoint segments, a hall with round columns, a long dangling chain) and
// drawing 1 000 hatches over an A0 sheet.
#include <benchmark/benchmark.h>

#include <memory>

#include "annotation/boundary/hatch_contour_search.h"
#include "annotation/hatch/d_sraf.h"
#include "annotation/hatch/hatch_module.h"
#include "bench/model_registries.h"
#include "model/objects/d_block.h"
#include "model/objects/d_circle.h"
#include "model/objects/d_line.h"
#include "model/view/draw_env.h"
#include "model/view/drawing_view.h"
#include "model/virt_coord_system.h"
#include "platform/owl/dc.h"

namespace {

class Search : public benchmark::Fixture {
 public:
  void SetUp(benchmark::State&) override {
    registries_ = std::make_unique<ModelRegistries>();
    block_ = std::make_unique<DBlock>();
  }
  void TearDown(benchmark::State&) override {
    block_.reset();
    registries_.reset();
  }

 protected:
  void Line(VPt a, VPt b) { block_->Add(std::make_unique<DLine>(a, b)); }
  void Run(benchmark::State& state, VPt pick, int expected) {
    HatchPolygons polygons;
    for (auto _ : state) {
      if (FindHatchContour(*block_, pick, polygons, nullptr) != expected) {
        state.SkipWithError("wrong result");
        break;
      }
      benchmark::DoNotOptimize(polygons.data());
    }
  }

  std::unique_ptr<ModelRegistries> registries_;
  std::unique_ptr<DBlock> block_;
};

// 70 x 70 rooms of 1 m, every wall of every room its own line: 9 940 lines.
BENCHMARK_DEFINE_F(Search, RoomGrid)(benchmark::State& state) {
  constexpr int n = 70;
  for (int i = 0; i <= n; ++i)
    for (int j = 0; j < n; ++j) {
      Line(VPt(j * 1000.0, i * 1000.0), VPt((j + 1) * 1000.0, i * 1000.0));
      Line(VPt(i * 1000.0, j * 1000.0), VPt(i * 1000.0, (j + 1) * 1000.0));
    }
  Run(state, VPt(35500, 35300), 1);
}

// 50 000 short segments that touch nothing.
BENCHMARK_DEFINE_F(Search, Misclick)(benchmark::State& state) {
  for (int i = 0; i < 50000; ++i) {
    const VPt at((i % 250) * 10.0, (i / 250) * 10.0);
    Line(at, VPt(at.x + 4, at.y + 3));
  }
  Run(state, VPt(1233, 977), 0);
}

// A hall of 200 x 100 m with 40 x 50 round columns: 2 000 islands of 72
// chords each.
BENCHMARK_DEFINE_F(Search, HallWithColumns)(benchmark::State& state) {
  const double w = 200000, h = 100000;
  Line(VPt(0, 0), VPt(w, 0));
  Line(VPt(w, 0), VPt(w, h));
  Line(VPt(w, h), VPt(0, h));
  Line(VPt(0, h), VPt(0, 0));
  for (int i = 0; i < 2000; ++i) {
    auto column = std::make_unique<DCircle>();
    column->centre = VPt(2500 + (i % 40) * 5000.0, 1000 + (i / 40) * 2000.0);
    column->radius = 300;
    column->start = Angle(0, true);
    column->end = Angle(360, true);
    block_->Add(std::move(column));
  }
  Run(state, VPt(1000, 500), 1);
}

// A room with a chain of 100 000 segments hanging off a corner.
BENCHMARK_DEFINE_F(Search, DanglingChain)(benchmark::State& state) {
  Line(VPt(0, 0), VPt(10, 0));
  Line(VPt(10, 0), VPt(10, 10));
  Line(VPt(10, 10), VPt(0, 10));
  Line(VPt(0, 10), VPt(0, 0));
  for (int i = 0; i < 100000; ++i) Line(VPt(10 + i, (i % 2) * 0.5), VPt(11 + i, ((i + 1) % 2) * 0.5));
  Run(state, VPt(5, 5), 1);
}

BENCHMARK_REGISTER_F(Search, RoomGrid)->Unit(benchmark::kMillisecond);
BENCHMARK_REGISTER_F(Search, Misclick)->Unit(benchmark::kMillisecond);
BENCHMARK_REGISTER_F(Search, HallWithColumns)->Unit(benchmark::kMillisecond);
BENCHMARK_REGISTER_F(Search, DanglingChain)->Unit(benchmark::kMillisecond);

// 40 x 25 line-hatched rooms of 28 x 32 mm on an A0 sheet (1189 x 841 mm),
// spacing 2 mm at 45 degrees, seen whole in a 1920 x 1080 image.
void DrawHatches(benchmark::State& state) {
  ModelRegistries registries;
  BuildHatchModule();
  DBlock block;
  for (int i = 0; i < 1000; ++i) {
    const VPt at(5 + (i % 40) * 29.5, 5 + (i / 40) * 33.0);
    auto hatch = std::make_unique<DSraf>();
    for (VPt corner : {VPt(0, 0), VPt(28, 0), VPt(28, 32), VPt(0, 32)})
      hatch->contour.Append(std::make_unique<CPLine>(at + corner));
    hatch->SetFillType(DSraf::Lines, std::make_unique<DLine>(VPt(0, 0), VPt(1, 1)));
    hatch->ySpacing = 2;
    block.Add(std::move(hatch));
  }
  owl::TMemoryDC reference;
  owl::TBitmap bitmap(reference, 1920, 1080);
  owl::TMemoryDC dc(bitmap);
  DrawingView view;
  view.windowRect = owl::TRect(0, 0, 1920, 1080);
  view.ZoomTo(BoundingBox(VPt(0, 0), VPt(1189, 841)));
  VirtCoordSystem cs;
  for (auto _ : state) {
    state.PauseTiming();
    dc.PatBlt(owl::TRect(0, 0, 1920, 1080), WHITENESS);
    state.ResumeTiming();
    DrawEnv env(&view, &dc, &cs, owl::TColor(0, 0, 0));
    block.Draw(env);
  }
  ReleaseHatchModule();
}
BENCHMARK(DrawHatches)->Unit(benchmark::kMillisecond);

}  // namespace
