// Copy, paste and picture export on the 200 000 objects of the benchmark
// drawing in a 1920 x 1080 view: copy with nothing marked (picture and
// private block), paste of that block up to the started move, the
// metafile and bitmap files, and the paste enabler's answer.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/benchmark_drawing.h"
#include "bench/full_hd_view.h"
#include "commands/sel_move.h"
#include "document/vexa_dwg_stream.h"
#include "model/blocks/x_block.h"
#include "model/objects/d_block.h"
#include "model/objects/d_circle.h"
#include "model/objects/d_line.h"
#include "model/objects/line_descriptors.h"
#include "model/objects/object_descriptors.h"
#include "platform/simulated_input.h"
#include "platform/toolkit.h"
#include "platform/win/clipboard.h"
#include "shell/bitmap_size_prompt.h"
#include "shell/command_group_list.h"
#include "shell/palette_lists.h"
#include "shell/vexa_view.h"

namespace {

namespace sim = platform::simulated;

class FullHdSize : public BitmapSizePrompt {
 public:
  bool Ask(int& width, int& height) override {
    width = 1920;
    height = 1080;
    return true;
  }
};

class ClipboardBench : public BenchmarkDocument {
 public:
  ClipboardBench() : BenchmarkDocument(NativeDrawingStreamId, ".DFT") {}
  void SetUp(benchmark::State& state) override {
    BenchmarkDocument::SetUp(state);
    AddDBlockMethods(*DBlockDescriptor());
    AddDLineMethods(*DLineDescriptor());
    AddDCircleMethods(*DCircleDescriptor());
    view_ = OpenFullHdView(*doc_);
    SetFocus(view_->GetHandle());
    EditingStencils stencils;
    stencils.move = new SelMoveStencil(612, "Linearen premik");
    // The fixture object serves every run of a benchmark: each run gets
    // lists of its own, aimed at its own view.
    lists_ = std::make_unique<MCommandGroupList>();
    lists_->Adopt(MakeEditingCommandList(stencils))->SetTarget(view_.get());
    VexaView::CommandLists() = lists_.get();
    // One folder a process: two runs at once (the test suite's short run and
    // a timed one) would otherwise write over each other's exports.
    folder_ = std::filesystem::temp_directory_path() / ("vexa-clipboard-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder_);
  }
  void TearDown(benchmark::State& state) override {
    lists_->QuitAll();
    VexaView::CommandLists() = nullptr;
    platform::ProcessPendingMessages();
    lists_.reset();
    view_.reset();
    platform::ProcessPendingMessages();
    std::filesystem::remove_all(folder_);
    BenchmarkDocument::TearDown(state);
  }

 protected:
  // Ends the move and takes the pasted (marked) objects out again.
  void RemovePasted() {
    sim::KeyPress(view_->GetHandle(), "Esc", "\x1b");
    platform::ProcessPendingMessages();
    std::vector<DObject*> pasted;
    view_->marked.ForEach([&](DObject* object) { pasted.push_back(object); });
    view_->marked.Flush();
    for (DObject* object : pasted) view_->shownBlock->Remove(object);
    PendingMovePoint.reset();
  }

  std::unique_ptr<VexaView> view_;
  std::unique_ptr<MCommandGroupList> lists_;
  std::filesystem::path folder_;
};

BENCHMARK_DEFINE_F(ClipboardBench, CopyNothingMarked)(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(view_->CopyToClipboard());
}

BENCHMARK_DEFINE_F(ClipboardBench, PasteUpToTheStartedMove)(benchmark::State& state) {
  view_->CopyToClipboard();
  for (auto _ : state) {
    view_->PasteFromClipboard();
    platform::ProcessPendingMessages();
    state.PauseTiming();
    if (view_->marked.Count() != BenchmarkObjectCount) {
      state.SkipWithError("not all pasted");
      break;
    }
    RemovePasted();
    state.ResumeTiming();
  }
}

BENCHMARK_DEFINE_F(ClipboardBench, PasteEnabler)(benchmark::State& state) {
  view_->CopyToClipboard();
  for (auto _ : state) benchmark::DoNotOptimize(view_->CanPaste());
}

BENCHMARK_DEFINE_F(ClipboardBench, MetafileExport)(benchmark::State& state) {
  const std::string path = (folder_ / "sheet.emf").string();
  for (auto _ : state) benchmark::DoNotOptimize(view_->WriteEnhMetafile(path.c_str()));
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
}

BENCHMARK_DEFINE_F(ClipboardBench, BitmapExportFullHd)(benchmark::State& state) {
  FullHdSize size;
  SetBitmapSizePrompt(&size);
  const std::string path = (folder_ / "sheet.bmp").string();
  for (auto _ : state) benchmark::DoNotOptimize(view_->WriteBitmap(path.c_str()));
  SetBitmapSizePrompt(nullptr);
}

}  // namespace

BENCHMARK_REGISTER_F(ClipboardBench, CopyNothingMarked)->Unit(benchmark::kMillisecond);
BENCHMARK_REGISTER_F(ClipboardBench, PasteUpToTheStartedMove)->Unit(benchmark::kMillisecond);
BENCHMARK_REGISTER_F(ClipboardBench, PasteEnabler)->Unit(benchmark::kNanosecond);
BENCHMARK_REGISTER_F(ClipboardBench, MetafileExport)->Unit(benchmark::kMillisecond);
BENCHMARK_REGISTER_F(ClipboardBench, BitmapExportFullHd)->Unit(benchmark::kMillisecond);
