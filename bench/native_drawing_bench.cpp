// Saving and opening the benchmark drawing as a native drawing through its
// file-format handler, and picking the nearest object in the drawing that
// was read.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/benchmark_drawing.h"
#include "bench/short_run.h"
#include "document/dwg_stream.h"
#include "document/vexa_doc.h"
#include "model/blocks/int_x_block_list.h"
#include "model/blocks/x_block.h"
#include "model/virt_coord_system.h"
#include "model/vpt.h"

namespace {

// The benchmark drawing and its native file.
class NativeDrawing : public BenchmarkDocument {
 public:
  NativeDrawing() : BenchmarkDocument(NativeDrawingStreamId, ".DFT") {}
};

BENCHMARK_DEFINE_F(NativeDrawing, Save)(benchmark::State& state) {
  for (auto _ : state) {
    if (!Save()) {
      state.SkipWithError("the drawing was not saved");
      break;
    }
  }
}

BENCHMARK_DEFINE_F(NativeDrawing, Open)(benchmark::State& state) { TimeOpening(state); }

// Opening in a program that has opened nothing before.
BENCHMARK_DEFINE_F(NativeDrawing, OpenInFreshProcess)(benchmark::State& state) { TimeOpeningInFreshProcesses(state); }

BENCHMARK_DEFINE_F(NativeDrawing, FindNearest)(benchmark::State& state) {
  std::unique_ptr<VexaDoc> read = Save() ? Open() : nullptr;
  if (!read) {
    state.SkipWithError("the drawing was not read whole");
    return;
  }
  const XBlock* top = read->OwnBlocks()->First();
  VirtCoordSystem cs;
  const VPt point(BenchmarkRowLength / 2 + 0.3, BenchmarkObjectCount / BenchmarkRowLength / 2 + 0.4);
  for (auto _ : state) {
    double distance = 0;
    benchmark::DoNotOptimize(
        top->FindNearest(cs, point, distance, nullptr, Nesting::Recurse, nullptr, FrozenMembers::Skip));
  }
}

BENCHMARK_REGISTER_F(NativeDrawing, Save)->Unit(benchmark::kMillisecond);
BENCHMARK_REGISTER_F(NativeDrawing, Open)->Unit(benchmark::kMillisecond);
BENCHMARK_REGISTER_F(NativeDrawing, OpenInFreshProcess)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(BenchIterations(5));
BENCHMARK_REGISTER_F(NativeDrawing, FindNearest)->Unit(benchmark::kMillisecond);

}  // namespace
