// Exporting the benchmark drawing of 200 000 lines and circles as DXF, and
// importing the file of 200 000 entities it makes (about 21 MB).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/benchmark_drawing.h"
#include "document/document_module.h"
#include "document/dwg_stream.h"
#include "document/vexa_doc.h"
#include "model/blocks/int_x_block_list.h"
#include "model/catalog/app_supervisor.h"
#include "model/catalog/method_catalog.h"
#include "model/objects/line_descriptors.h"

namespace {

class DxfDrawing : public benchmark::Fixture {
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
    path_ = std::filesystem::temp_directory_path() / ("vexa-bench-" + std::to_string(getpid()) + ".DXF");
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
  DwgStream& Stream() const { return *FindDwgStream(DxfStreamId); }
  bool Export() { return Stream().Write(path_.c_str(), doc_.get()); }
  std::unique_ptr<VexaDoc> Import() {
    auto doc = std::make_unique<VexaDoc>(nullptr);
    if (!Stream().Read(path_.c_str(), doc.get())) return nullptr;
    const IntXBlockList* own = doc->OwnBlocks();
    if (!own || !own->First() || own->First()->Count() != BenchmarkObjectCount) return nullptr;
    return doc;
  }

  std::unique_ptr<VexaDoc> doc_;
  std::filesystem::path path_;

 private:
  std::unique_ptr<AppSupervisor> app_;
};

BENCHMARK_DEFINE_F(DxfDrawing, Export)(benchmark::State& state) {
  for (auto _ : state)
    if (!Export()) state.SkipWithError("the drawing was not exported");
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path_));
}

BENCHMARK_DEFINE_F(DxfDrawing, Import)(benchmark::State& state) {
  if (!Export()) state.SkipWithError("the drawing was not exported");
  for (auto _ : state) {
    std::unique_ptr<VexaDoc> read = Import();
    if (!read) state.SkipWithError("the drawing was not read whole");
    // Closing the drawing is not part of opening it.
    state.PauseTiming();
    read.reset();
    state.ResumeTiming();
  }
}

BENCHMARK_REGISTER_F(DxfDrawing, Export)->Unit(benchmark::kMillisecond);
BENCHMARK_REGISTER_F(DxfDrawing, Import)->Unit(benchmark::kMillisecond);

}  // namespace
