// Exporting the benchmark drawing of 200 000 lines and circles as DXF, and
// importing the file of 200 000 entities it makes (about 21 MB).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "bench/benchmark_drawing.h"
#include "document/dwg_stream.h"
#include "document/vexa_doc.h"

namespace {

class DxfDrawing : public BenchmarkDocument {
 public:
  DxfDrawing() : BenchmarkDocument(DxfStreamId, ".DXF") {}
};

BENCHMARK_DEFINE_F(DxfDrawing, Export)(benchmark::State& state) {
  for (auto _ : state) {
    if (!Save()) {
      state.SkipWithError("the drawing was not exported");
      break;
    }
  }
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path_));
}

BENCHMARK_DEFINE_F(DxfDrawing, Import)(benchmark::State& state) { TimeOpening(state); }

BENCHMARK_REGISTER_F(DxfDrawing, Export)->Unit(benchmark::kMillisecond);
BENCHMARK_REGISTER_F(DxfDrawing, Import)->Unit(benchmark::kMillisecond);

}  // namespace
