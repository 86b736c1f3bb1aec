// One line intersected with every object of a drawing of lines and circles,
// as many as the benchmark drawing has, as the intersection snap and the
// interrupt preview do: every object through the solvers, and with the
// bounding-box pre-test of callers that accept only crossings on both
// objects.
#include <benchmark/benchmark.h>

#include <memory>
#include <typeinfo>
#include <vector>

#include "bench/benchmark_drawing.h"
#include "model/isect/conic_intersection.h"
#include "model/isect/segment_intersection.h"
#include "model/objects/d_circle.h"
#include "model/objects/d_line.h"

namespace {

// Lines and circles in turn on a 10 mm grid; the query line crosses the
// whole field diagonally.
class IntersectionField : public benchmark::Fixture {
 public:
  void SetUp(benchmark::State&) override {
    for (int i = 0; i < BenchmarkObjectCount; ++i) {
      const VPt at((i % BenchmarkRowLength) * 10.0, (i / BenchmarkRowLength) * 10.0);
      if (i % 2 == 0) {
        objects_.push_back(std::make_unique<DLine>(at, at + VPt(8, 3)));
      } else {
        auto circle = std::make_unique<DCircle>();
        circle->centre = at;
        circle->radius = 4;
        circle->end = Angle(360, true);
        objects_.push_back(std::move(circle));
      }
    }
    query_.t1 = VPt(-5, -5);
    query_.t2 = VPt(BenchmarkRowLength * 10.0, BenchmarkObjectCount / BenchmarkRowLength * 10.0);
  }
  void TearDown(benchmark::State&) override { objects_.clear(); }

  // The crossings of the line's segment with the objects.
  int CountCrossings(const DLine& line, bool boxPreTest) const {
    int found = 0;
    for (const auto& object : objects_) {
      if (boxPreTest && !MayCrossOnBoth(line, *object)) continue;
      VPt p1, p2;
      if (typeid(*object) == typeid(DLine)) found += IntersectLines(&line, object.get(), &p1, false) == 259;
      else found += (IntersectLineConic(&line, object.get(), &p1, &p2) & 0x5) != 0;
    }
    return found;
  }

  std::vector<std::unique_ptr<DObject>> objects_;
  DLine query_;
};

// A 100 mm line along a row, as a drawn line is: its carrier passes near a
// whole row of circles, its box near a few objects.
const DLine shortLine(VPt(2000, 1001), VPt(2100, 1002));

BENCHMARK_F(IntersectionField, AcrossTheField)(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(CountCrossings(query_, false));
  state.SetItemsProcessed(state.iterations() * BenchmarkObjectCount);
}

BENCHMARK_F(IntersectionField, ShortLineAlongARow)(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(CountCrossings(shortLine, false));
  state.SetItemsProcessed(state.iterations() * BenchmarkObjectCount);
}

BENCHMARK_F(IntersectionField, ShortLineWithBoxPreTest)(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(CountCrossings(shortLine, true));
  state.SetItemsProcessed(state.iterations() * BenchmarkObjectCount);
}

}  // namespace
