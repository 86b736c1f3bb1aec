// The interrupt's preview: both searches for the nearest crossings of a
// line across the middle of a drawing of lines and circles, as many as the
// benchmark drawing has.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/benchmark_drawing.h"
#include "bench/model_registries.h"
#include "model/blocks/x_block.h"
#include "model/catalog/object_supervisor.h"
#include "model/objects/d_circle.h"
#include "model/objects/d_line.h"
#include "model/objects/line_cuts.h"
#include "model/objects/line_descriptors.h"
#include "model/pairs/edit_params.h"
#include "model/view/drawing_view.h"

namespace {

void BM_InterruptPreview(benchmark::State& state) {
  ModelRegistries registries;
  AddDLineMethods(*DLineDescriptor());
  AddDCircleMethods(*DCircleDescriptor());
  ObjectSupervisor supervisor;
  supervisor.Register(DLineDescriptor());
  supervisor.Register(DCircleDescriptor());
  XBlock root;
  // A grid of short slanted lines and small circles, 10 mm apart.
  for (int i = 0; i < BenchmarkObjectCount; ++i) {
    const VPt at((i % BenchmarkRowLength) * 10.0, (i / BenchmarkRowLength) * 10.0);
    if (i % 2 == 0) {
      root.Add(std::make_unique<DLine>(at, at + VPt(6, 4)));
    } else {
      auto circle = std::make_unique<DCircle>();
      circle->centre = at;
      circle->radius = 3;
      circle->end.SetDegrees(360);
      root.Add(std::move(circle));
    }
  }
  const double middle = BenchmarkObjectCount / BenchmarkRowLength / 2 * 10.0 + 1;
  DLine* line = static_cast<DLine*>(root.Add(std::make_unique<DLine>(VPt(0, middle), VPt(5000, middle))));
  DrawingView view(&root);
  view.SetSupervisor(&supervisor);
  for (auto _ : state) {
    // Each preview works on a fresh copy of the line.
    DLine copy(line->t1, line->t2);
    VPt pick(2503, middle);
    DObject* piece = nullptr;
    CutParam param{&pick, &piece, &view};
    benchmark::DoNotOptimize(line_ops::Interrupt(&copy, &param));
    delete piece;
  }
}
BENCHMARK(BM_InterruptPreview)->Unit(benchmark::kMillisecond);

}  // namespace
