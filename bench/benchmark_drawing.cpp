#include "bench/benchmark_drawing.h"

#include <unistd.h>

#include <string>

#include "document/document_module.h"
#include "document/dwg_stream.h"
#include "document/vexa_doc.h"
#include "model/blocks/int_x_block_list.h"
#include "model/blocks/x_block.h"
#include "model/catalog/app_supervisor.h"
#include "model/catalog/method_catalog.h"
#include "model/objects/d_circle.h"
#include "model/objects/d_line.h"
#include "model/objects/line_descriptors.h"
#include "model/objects/object_descriptors.h"
#include "model/vpt.h"

void FillBenchmarkDrawing(XBlock& top) {
  top.extent = BoundingBox(VPt(0, 0), VPt(BenchmarkRowLength, BenchmarkObjectCount / BenchmarkRowLength));
  for (int i = 0; i < BenchmarkObjectCount; ++i) {
    const VPt at(i % BenchmarkRowLength, i / BenchmarkRowLength);
    if (i % 2 == 0) {
      top.Add(std::make_unique<DLine>(at, VPt(at.x + 0.5, at.y + 0.5)));
    } else {
      auto circle = std::make_unique<DCircle>();
      circle->centre = at;
      circle->radius = 0.25;
      top.Add(std::move(circle));
    }
  }
}

BenchmarkDocument::BenchmarkDocument(int16_t streamId, const char* extension)
    : streamId_(streamId), extension_(extension) {}

BenchmarkDocument::~BenchmarkDocument() = default;

void BenchmarkDocument::SetUp(benchmark::State&) {
  BuildMethodCatalog();
  BuildDocumentModule();
  app_ = std::make_unique<AppSupervisor>();
  app_->Register(DBlockDescriptor());
  app_->Register(DLineDescriptor());
  app_->Register(DCircleDescriptor());
  app_->MakeCurrent();
  doc_ = std::make_unique<VexaDoc>(nullptr);
  FillBenchmarkDrawing(*doc_->masterList.EnsureOwnLibrary().NewBlock(nullptr));
  path_ = std::filesystem::temp_directory_path() / ("vexa-bench-" + std::to_string(getpid()) + extension_);
}

void BenchmarkDocument::TearDown(benchmark::State&) {
  doc_.reset();
  SetCurrentSupervisor(nullptr);
  app_.reset();
  ReleaseDocumentModule();
  MethodCatalog().Flush();
  std::error_code ignored;
  std::filesystem::remove(path_, ignored);
}

DwgStream& BenchmarkDocument::Stream() const { return *FindDwgStream(streamId_); }

bool BenchmarkDocument::Save() { return Stream().Write(path_.c_str(), doc_.get()); }

std::unique_ptr<VexaDoc> BenchmarkDocument::Open() {
  auto doc = std::make_unique<VexaDoc>(nullptr);
  if (!Stream().Read(path_.c_str(), doc.get())) return nullptr;
  const IntXBlockList* own = doc->OwnBlocks();
  if (!own || !own->First() || own->First()->Count() != BenchmarkObjectCount) return nullptr;
  return doc;
}

void BenchmarkDocument::TimeOpening(benchmark::State& state) {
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
