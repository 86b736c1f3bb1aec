// Saving and opening a native drawing of 200 000 lines and circles through
// its file-format handler, and picking the nearest object in the drawing
// that was read.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/benchmark_drawing.h"
#include "document/document_module.h"
#include "document/dwg_stream.h"
#include "document/vexa_doc.h"
#include "document/vexa_dwg_stream.h"
#include "model/blocks/int_x_block_list.h"
#include "model/blocks/x_block.h"
#include "model/catalog/app_supervisor.h"
#include "model/catalog/method_catalog.h"
#include "model/objects/d_circle.h"
#include "model/objects/d_line.h"
#include "model/objects/line_descriptors.h"
#include "model/objects/object_descriptors.h"
#include "model/virt_coord_system.h"
#include "model/vpt.h"

namespace {

constexpr int ObjectCount = BenchmarkObjectCount;
constexpr int RowLength = BenchmarkRowLength;

// A drawing whose top block holds lines and circles in turn on a grid of
// 1 mm, and the file the benchmarks write and read.
class NativeDrawing : public benchmark::Fixture {
 public:
  void SetUp(benchmark::State&) override {
    BuildMethodCatalog();
    BuildDocumentModule();
    app_ = std::make_unique<AppSupervisor>();
    app_->Register(DBlockDescriptor());
    app_->Register(DLineDescriptor());
    app_->Register(DCircleDescriptor());
    app_->MakeCurrent();
    doc_ = std::make_unique<VexaDoc>(nullptr);
    FillBenchmarkDrawing(*doc_->masterList.EnsureOwnLibrary().NewBlock(nullptr));
    path_ = std::filesystem::temp_directory_path() / ("vexa-bench-" + std::to_string(getpid()) + ".DFT");
  }
  void TearDown(benchmark::State&) override {
    doc_.reset();
    SetCurrentSupervisor(nullptr);
    app_.reset();
    ReleaseDocumentModule();
    MethodCatalog().Flush();
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
  }

 protected:
  DwgStream& Stream() const { return *FindDwgStream(NativeDrawingStreamId); }
  bool Save() { return Stream().Write(path_.c_str(), doc_.get()); }
  // The drawing read back, or null.
  std::unique_ptr<VexaDoc> Open() {
    auto doc = std::make_unique<VexaDoc>(nullptr);
    if (!Stream().Read(path_.c_str(), doc.get())) return nullptr;
    const IntXBlockList* own = doc->OwnBlocks();
    if (!own || !own->First() || own->First()->Count() != ObjectCount) return nullptr;
    return doc;
  }

  std::unique_ptr<VexaDoc> doc_;

 private:
  std::unique_ptr<AppSupervisor> app_;
  std::filesystem::path path_;
};

BENCHMARK_DEFINE_F(NativeDrawing, Save)(benchmark::State& state) {
  for (auto _ : state)
    if (!Save()) state.SkipWithError("the drawing was not saved");
}

BENCHMARK_DEFINE_F(NativeDrawing, Open)(benchmark::State& state) {
  if (!Save()) state.SkipWithError("the drawing was not saved");
  for (auto _ : state) {
    std::unique_ptr<VexaDoc> read = Open();
    if (!read) state.SkipWithError("the drawing was not read whole");
    // Closing the drawing is not part of opening it.
    state.PauseTiming();
    read.reset();
    state.ResumeTiming();
  }
}

BENCHMARK_DEFINE_F(NativeDrawing, FindNearest)(benchmark::State& state) {
  std::unique_ptr<VexaDoc> read = Save() ? Open() : nullptr;
  if (!read) {
    state.SkipWithError("the drawing was not read whole");
    return;
  }
  const XBlock* top = read->OwnBlocks()->First();
  VirtCoordSystem cs;
  const VPt point(RowLength / 2 + 0.3, ObjectCount / RowLength / 2 + 0.4);
  for (auto _ : state) {
    double distance = 0;
    benchmark::DoNotOptimize(
        top->FindNearest(cs, point, distance, nullptr, Nesting::Recurse, nullptr, FrozenMembers::Skip));
  }
}

BENCHMARK_REGISTER_F(NativeDrawing, Save)->Unit(benchmark::kMillisecond);
BENCHMARK_REGISTER_F(NativeDrawing, Open)->Unit(benchmark::kMillisecond);
BENCHMARK_REGISTER_F(NativeDrawing, FindNearest)->Unit(benchmark::kMillisecond);

}  // namespace
