// The two-object modifiers' preview per mouse move on the benchmark drawing
// of 200 000 objects in a 1920 x 1080 view, with two long lines crossing it:
// join, trim, fillet and chamfer follow the second pick (the nearest-object
// search within the pick radius, the crossing, two clones edited and drawn
// inverted twice); interrupt follows the picked line (the search for the
// nearest crossings on either side through the whole drawing).
// Targets: join, trim, fillet and chamfer under 10 ms a move, interrupt
// under 20 ms.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/allocation_count.h"
#include "bench/benchmark_drawing.h"
#include "bench/full_hd_view.h"
#include "commands/two_object_commands.h"
#include "document/vexa_doc.h"
#include "document/vexa_dwg_stream.h"
#include "model/blocks/int_x_block_list.h"
#include "model/blocks/x_block.h"
#include "model/objects/d_circle.h"
#include "model/objects/d_line.h"
#include "model/objects/line_descriptors.h"
#include "model/properties/property_frame.h"
#include "model/properties/property_list_box.h"
#include "model/properties/text_property.h"
#include "platform/toolkit.h"
#include "platform/win/winuser.h"
#include "shell/command_group_list.h"
#include "shell/palette_lists.h"
#include "shell/vexa_view.h"

namespace {

namespace sim = platform::simulated;

void ReportMoveAllocations(benchmark::State& state, long start) {
  state.counters["allocs/move"] =
      benchmark::Counter(static_cast<double>(BenchAllocationCount() - start), benchmark::Counter::kAvgIterations);
}

// The crossing of the two long lines, in client pixels.
constexpr POINT kCrossing{960, 540};

class TwoObjectBench : public BenchmarkDocument {
 public:
  TwoObjectBench() : BenchmarkDocument(NativeDrawingStreamId, ".DFT") {}
  void SetUp(benchmark::State& state) override {
    BenchmarkDocument::SetUp(state);
    AddDBlockMethods(*DBlockDescriptor());
    AddDLineMethods(*DLineDescriptor());
    AddDCircleMethods(*DCircleDescriptor());
    view_ = OpenFullHdView(*doc_);
    // Two lines across the sheet through the very point a pixel gives, so
    // that the cursor on them is nearer to them than to anything else;
    // first in the block, so that they win a tie.
    XBlock* sheet = doc_->masterList.EnsureOwnLibrary().First();
    const VPt c = view_->ScreenToWorld(owl::TPoint(kCrossing.x, kCrossing.y));
    sheet->AddFirst(new DLine(VPt(c.x, 0), VPt(c.x, 400)));
    sheet->AddFirst(new DLine(VPt(0, c.y), VPt(500, c.y)));
    view_->reRender = true;
    SetFocus(Hwnd());
    EditingStencils stencils;
    stencils.join = new JoinStencil(CM_JOIN, "Stik");
    stencils.trim = new TrimStencil(CM_TRIM, "Rezanje");
    stencils.round = new RoundStencil(CM_ROUND, "Zaokrožanje");
    stencils.chamfer = new ChamferStencil(CM_CHAMFER, "Odrez");
    stencils.interrupt = new InterruptStencil(CM_INTERRUPT, "Prekinitev");
    // A list of its own for each run: the fixture outlives its runs.
    lists_ = std::make_unique<MCommandGroupList>();
    lists_->Adopt(MakeEditingCommandList(stencils))->SetTarget(view_.get());
    VexaView::CommandLists() = lists_.get();
    Settle();
  }
  void TearDown(benchmark::State& state) override {
    lists_->QuitAll();
    VexaView::CommandLists() = nullptr;
    platform::ProcessPendingMessages();
    view_.reset();
    platform::ProcessPendingMessages();
    lists_.reset();
    BenchmarkDocument::TearDown(state);
  }

 protected:
  HWND Hwnd() const { return view_->GetHandle(); }
  void Settle() { SettleWindow(Hwnd()); }
  void MoveTo(POINT p) { MoveMouseTo(Hwnd(), p); }
  void Click(POINT p) { ClickAt(Hwnd(), p); }
  MyBase* Running() const {
    for (CommandGroupList* list = lists_->Head(); list; list = list->Next())
      for (CommandGroup* group = list->Head(); group; group = group->Next())
        if (auto* command = dynamic_cast<MyBase*>(group->RunningCommand())) return command;
    return nullptr;
  }
  // The pop-up's rows take the texts; OK.
  void Answer(std::initializer_list<const char*> texts) {
    MyBase* command = Running();
    auto* frame = command ? dynamic_cast<PropertyFrame*>(owl::TWindow::FromHandle(command->ParamsFrame())) : nullptr;
    if (!frame) return;
    int16_t id = 1;
    for (const char* text : texts) {
      auto* row = static_cast<TextProperty*>(frame->ListBox()->List()->Find(id++));
      row->SetText(text);
      row->SetModified(true);
    }
    frame->ListBox()->CloseWithOk();
    Settle();
  }
  // The command picks the horizontal line left of the crossing, then the
  // cursor moves up and down the vertical one above it; each move builds
  // and shows a new preview.
  void TimeSecondPick(benchmark::State& state, UINT id, std::initializer_list<const char*> values) {
    view_->HandleMessage(WM_COMMAND, id, 0);
    Settle();
    Answer(values);
    Click({kCrossing.x - 200, kCrossing.y});
    int step = 0;
    const long start = BenchAllocationCount();
    for (auto _ : state) MoveTo({kCrossing.x, kCrossing.y - 100 - (step++ % 2) * 20});
    ReportMoveAllocations(state, start);
    MyBase* command = Running();
    if (!command || !command->IsReady()) state.SkipWithError("no preview was built");
  }

  std::unique_ptr<VexaView> view_;
  std::unique_ptr<MCommandGroupList> lists_;
};

BENCHMARK_DEFINE_F(TwoObjectBench, JoinPreviewMove)(benchmark::State& state) { TimeSecondPick(state, CM_JOIN, {}); }
BENCHMARK_DEFINE_F(TwoObjectBench, TrimPreviewMove)(benchmark::State& state) { TimeSecondPick(state, CM_TRIM, {}); }
BENCHMARK_DEFINE_F(TwoObjectBench, FilletPreviewMove)(benchmark::State& state) {
  TimeSecondPick(state, CM_ROUND, {"5"});
}
BENCHMARK_DEFINE_F(TwoObjectBench, ChamferPreviewMove)(benchmark::State& state) {
  TimeSecondPick(state, CM_CHAMFER, {"45", "5"});
}

// The cursor moves along the horizontal line: each move interrupts a clone
// of it between the nearest crossings on either side.
BENCHMARK_DEFINE_F(TwoObjectBench, InterruptPreviewMove)(benchmark::State& state) {
  view_->HandleMessage(WM_COMMAND, CM_INTERRUPT, 0);
  Settle();
  int step = 0;
  const long start = BenchAllocationCount();
  for (auto _ : state) MoveTo({kCrossing.x - 300 - (step++ % 2) * 20, kCrossing.y});
  ReportMoveAllocations(state, start);
  MyBase* command = Running();
  if (!command || !command->IsReady()) state.SkipWithError("no preview was built");
}

BENCHMARK_REGISTER_F(TwoObjectBench, JoinPreviewMove)->Unit(benchmark::kMillisecond);
BENCHMARK_REGISTER_F(TwoObjectBench, TrimPreviewMove)->Unit(benchmark::kMillisecond);
BENCHMARK_REGISTER_F(TwoObjectBench, FilletPreviewMove)->Unit(benchmark::kMillisecond);
BENCHMARK_REGISTER_F(TwoObjectBench, ChamferPreviewMove)->Unit(benchmark::kMillisecond);
BENCHMARK_REGISTER_F(TwoObjectBench, InterruptPreviewMove)->Unit(benchmark::kMillisecond);

}  // namespace
