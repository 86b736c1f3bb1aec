// The object browser and the settings form on the benchmark drawing of
// 200 000 lines and circles with 1 000 blocks of 20 lines among them: a
// refresh of the tree, finding an object's node, showing a picked object,
// an object committed, the nodes of 200 000 purged objects dropped, and
// "Set default" into a settings file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "bench/benchmark_drawing.h"
#include "bench/full_hd_view.h"
#include "dialogs/object_browser.h"
#include "dialogs/settings_form.h"
#include "document/vexa_dwg_stream.h"
#include "model/blocks/int_x_block_list.h"
#include "model/blocks/x_block.h"
#include "model/ini_file.h"
#include "model/objects/d_line.h"
#include "platform/toolkit.h"

namespace {

class DialogsBench : public BenchmarkDocument {
 public:
  DialogsBench() : BenchmarkDocument(NativeDrawingStreamId, ".DFT") {}
  void SetUp(benchmark::State& state) override {
    BenchmarkDocument::SetUp(state);
    sheet_ = doc_->OwnBlocks()->First();
    for (int b = 0; b < 1000; ++b) {
      auto* block = static_cast<DBlock*>(sheet_->Add(std::make_unique<DBlock>(doc_.get())));
      for (int m = 0; m < 20; ++m) {
        block->Add(std::make_unique<DLine>(VPt(b, m), VPt(b + 1, m)));
      }
    }
    view_ = OpenFullHdView(*doc_);
  }
  void TearDown(benchmark::State& state) override {
    browser_.reset();
    form_.reset();
    view_.reset();
    platform::ProcessPendingMessages();
    BenchmarkDocument::TearDown(state);
  }

 protected:
  XBlock* sheet_ = nullptr;
  std::unique_ptr<VexaView> view_;
  std::unique_ptr<TVexaDebuggerForm> browser_;
  std::unique_ptr<TSettingsFrm> form_;
};

BENCHMARK_F(DialogsBench, BrowserRefresh)(benchmark::State& state) {
  browser_ = std::make_unique<TVexaDebuggerForm>(nullptr);
  browser_->Show(*view_);
  for (auto _ : state) browser_->RefreshButtonClick(nullptr);
  state.counters["nodes"] = browser_->ObjectTree->ItemCount();
}

BENCHMARK_F(DialogsBench, BrowserFindsAnObjectsNode)(benchmark::State& state) {
  browser_ = std::make_unique<TVexaDebuggerForm>(nullptr);
  browser_->Show(*view_);
  const DObject* last = static_cast<const DBlock*>(sheet_->Members().Tail())->First();
  for (auto _ : state) benchmark::DoNotOptimize(browser_->ObjectTree->GetDataItem(last));
}

// A pick's report: the node found, its block opened, the object marked.
BENCHMARK_F(DialogsBench, BrowserShowsAPickedObject)(benchmark::State& state) {
  browser_ = std::make_unique<TVexaDebuggerForm>(nullptr);
  browser_->Show(*view_);
  const DObject* last = static_cast<const DBlock*>(sheet_->Members().Tail())->First();
  for (auto _ : state) browser_->ShowPickedObject(last);
}

BENCHMARK_F(DialogsBench, BrowserAddsACommittedObject)(benchmark::State& state) {
  browser_ = std::make_unique<TVexaDebuggerForm>(nullptr);
  browser_->Show(*view_);
  // A new object each time (one already listed is not added again); making
  // it is timed too.
  for (auto _ : state) {
    DObject* line = sheet_->Add(std::make_unique<DLine>(VPt(0, 0), VPt(1, 1)));
    browser_->ObjectCommitted(line, *view_);
  }
  state.counters["nodes"] = browser_->ObjectTree->ItemCount();
}

// The 200 000 top-level lines and circles destroyed at once, as a purge
// does, and the message loop's turn after it: with the browser open on
// them (1) against the purge alone (0). The open browser's share must stay
// linear: its nodes are dropped in one batch.
BENCHMARK_DEFINE_F(DialogsBench, PurgeOfListedObjects)(benchmark::State& state) {
  const bool open = state.range(0) != 0;
  browser_ = std::make_unique<TVexaDebuggerForm>(nullptr);
  auto purge = [&] {
    for (DObject* member = sheet_->First(); member;) {
      DObject* next = member->Next();
      if (!member->AsBlock()) sheet_->Remove(member);
      member = next;
    }
    platform::ProcessPendingMessages();
  };
  for (auto _ : state) {
    state.PauseTiming();
    purge();
    FillBenchmarkDrawing(*sheet_);
    if (open) browser_->Show(*view_);
    state.ResumeTiming();
    purge();
  }
  state.counters["nodes_left"] = browser_->ObjectTree->ItemCount();
}
BENCHMARK_REGISTER_F(DialogsBench, PurgeOfListedObjects)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

BENCHMARK_F(DialogsBench, SetDefault)(benchmark::State& state) {
  const std::filesystem::path ini = std::filesystem::temp_directory_path() / "vexa-bench-settings.ini";
  Vexa::IniSetFile(ini.string().c_str());
  form_ = std::make_unique<TSettingsFrm>(nullptr);
  form_->SetView(view_.get());
  form_->LoadFromDrawing();
  for (auto _ : state) {
    // A changed value each time, so the file is rewritten every time.
    form_->AutosaveE->SetText(std::to_string(state.iterations() % 100));
    benchmark::DoNotOptimize(form_->WriteDefaults());
  }
  std::filesystem::remove(ini);
}

}  // namespace
