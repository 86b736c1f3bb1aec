// Saving and opening a native drawing of 200 000 lines and circles through
// its file-format handler, picking the nearest object in the drawing that
// was read, and exporting the drawing as SVG (plain and compressed).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "document/document_module.h"
#include "document/svg/svg_export.h"
#include "document/svg/template_files.h"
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

constexpr int ObjectCount = 200000;
constexpr int RowLength = 500;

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
    XBlock* top = doc_->masterList.EnsureOwnLibrary().NewBlock(nullptr);
    top->extent = BoundingBox(VPt(0, 0), VPt(RowLength, ObjectCount / RowLength));
    for (int i = 0; i < ObjectCount; ++i) {
      const VPt at(i % RowLength, i / RowLength);
      if (i % 2 == 0) {
        top->Add(std::make_unique<DLine>(at, VPt(at.x + 0.5, at.y + 0.5)));
      } else {
        auto circle = std::make_unique<DCircle>();
        circle->centre = at;
        circle->radius = 0.25;
        top->Add(std::move(circle));
      }
    }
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
    for (const char* suffix : {".svg", ".svgZ", ".css"}) std::filesystem::remove(path_.string() + suffix, ignored);
  }

 protected:
  DwgStream& Stream() const { return *FindDwgStream(NativeDrawingStreamId); }
  bool Save() { return Stream().Write(path_.c_str(), doc_.get()); }
  bool ExportSvg(bool compress) {
    svg::ExportOptions options;
    options.templateFolder = svg::DefaultTemplateFolder();
    options.compress = compress;
    return svg::ExportSvg(*doc_, (path_.string() + ".svg").c_str(), options);
  }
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

// Argument 1: compressed, as saving as SVG does.
BENCHMARK_DEFINE_F(NativeDrawing, ExportSvg)(benchmark::State& state) {
  for (auto _ : state)
    if (!ExportSvg(state.range(0) != 0)) state.SkipWithError("the drawing was not exported");
}

BENCHMARK_REGISTER_F(NativeDrawing, Save)->Unit(benchmark::kMillisecond);
BENCHMARK_REGISTER_F(NativeDrawing, Open)->Unit(benchmark::kMillisecond);
BENCHMARK_REGISTER_F(NativeDrawing, FindNearest)->Unit(benchmark::kMillisecond);
BENCHMARK_REGISTER_F(NativeDrawing, ExportSvg)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
