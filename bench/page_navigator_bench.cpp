// The page navigator on the benchmark drawing of 200 000 lines and circles
// on two pages: a page step drawn again, "Copy page" of a page of 100 000
// objects, and the name of a new page among 10 000 groups.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/benchmark_drawing.h"
#include "bench/full_hd_view.h"
#include "bench/short_run.h"
#include "dialogs/page_names.h"
#include "dialogs/page_navigator.h"
#include "document/vexa_doc.h"
#include "document/vexa_dwg_stream.h"
#include "model/blocks/int_x_block_list.h"
#include "model/blocks/x_block.h"
#include "model/groups/group.h"
#include "model/groups/group_list.h"
#include "model/objects/d_circle.h"
#include "model/objects/d_line.h"
#include "model/objects/line_descriptors.h"
#include "model/objects/object_descriptors.h"
#include "platform/toolkit.h"
#include "shell/group_removal.h"

namespace {

// Fixture over the benchmark drawing split into two pages, with a full HD view and the page
// navigator open; the page groups are filled before the view and navigator are made, so both start
// with full pages.
class PageNavigatorBench : public BenchmarkDocument {
 public:
  PageNavigatorBench() : BenchmarkDocument(NativeDrawingStreamId, ".DFT") {}
  void SetUp(benchmark::State& state) override {
    BenchmarkDocument::SetUp(state);
    // Copies are made by each class's clone method.
    AddDBlockMethods(*DBlockDescriptor());
    AddDLineMethods(*DLineDescriptor());
    AddDCircleMethods(*DCircleDescriptor());
    // Every second object on page A, the others on page B.
    pageA_ = new Group("A", 0);
    pageB_ = new Group("B", 0);
    doc_->groups.Append(pageA_);
    doc_->groups.Append(pageB_);
    int i = 0;
    // Members are counted in their order in the top block: positions 0, 2, 4 go to A and 1, 3, 5
    // to B, so each page holds half of BenchmarkObjectCount.
    for (DObject* object = Top().First(); object; object = object->Next())
      object->Groups().Append(i++ % 2 == 0 ? pageA_ : pageB_);
    view_ = OpenFullHdView(*doc_);
    navigator_ = std::make_unique<TGroupNavigatorFrm>(*view_);
    // The pending messages are handled so the navigator's window is shown before any benchmark
    // runs.
    navigator_->ShowNavigator();
    platform::ProcessPendingMessages();
  }
  void TearDown(benchmark::State& state) override {
    // The navigator goes before the view it was built on, and both before the document.
    navigator_.reset();
    view_.reset();
    platform::ProcessPendingMessages();
    BenchmarkDocument::TearDown(state);
  }

 protected:
  XBlock& Top() const { return *doc_->OwnBlocks()->First(); }

  Group* pageA_ = nullptr;
  Group* pageB_ = nullptr;
  std::unique_ptr<VexaView> view_;
  std::unique_ptr<TGroupNavigatorFrm> navigator_;
};

BENCHMARK_DEFINE_F(PageNavigatorBench, PageStepDrawn)(benchmark::State& state) {
  for (auto _ : state) {
    // Each iteration switches the page: from A the next button, from anything else the previous
    // one; UpdateWindow makes the repaint happen inside the timed step.
    if (view_->pageFilter == pageA_)
      navigator_->BtnNextClick(nullptr);
    else
      navigator_->BtnPrevClick(nullptr);
    UpdateWindow(view_->GetHandle());
  }
  state.counters["objects"] = BenchmarkObjectCount;
}
BENCHMARK_REGISTER_F(PageNavigatorBench, PageStepDrawn)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(20));

BENCHMARK_DEFINE_F(PageNavigatorBench, CopyPageOf100000)(benchmark::State& state) {
  navigator_->ShowPage(pageA_);
  for (auto _ : state) {
    navigator_->CreateCopyPageAction->Execute();
    state.PauseTiming();
    Group* copy = view_->pageFilter;
    // A copy of page A adds half of the drawing: with 200 000 objects the block must then hold 300
    // 000.
    if (Top().Count() != BenchmarkObjectCount + BenchmarkObjectCount / 2) {
      state.SkipWithError("not every object of the page was copied");
      break;
    }
    while (Top().Count() > BenchmarkObjectCount) Top().Remove(Top().Members().Tail());
    navigator_->GroupRemoved(copy);
    DeleteDocumentGroup(*doc_, copy);
    navigator_->ShowPage(pageA_);
    platform::ProcessPendingMessages();
    state.ResumeTiming();
  }
}
BENCHMARK_REGISTER_F(PageNavigatorBench, CopyPageOf100000)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(5));

void NewPageNameAmong10000Groups(benchmark::State& state) {
  GroupList groups;
  for (int i = 1; i <= 10000; ++i) groups.Append(new Group(("Page " + std::to_string(i)).c_str(), 0));
  for (auto _ : state) benchmark::DoNotOptimize(NewPageName("Page 1", groups));
  // Groups Page 1 to Page 10000 exist, so the name checked once after the loop must be Page 10001.
  if (NewPageName("Page 1", groups) != "Page 10001") state.SkipWithError("wrong name");
}
BENCHMARK(NewPageNameAmong10000Groups)->Unit(benchmark::kMicrosecond);

}  // namespace
