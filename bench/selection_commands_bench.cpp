// The commands on the marked objects with all 200 000 objects of the
// benchmark drawing marked in a 1920 x 1080 view: one cursor move of a
// move (the clones' inverted picture taken off and shown again shifted)
// and of a rotate, the move's click, delete with its undo, and join with
// break.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/allocation_count.h"
#include "bench/benchmark_drawing.h"
#include "bench/full_hd_view.h"
#include "commands/sel_delete.h"
#include "commands/sel_move.h"
#include "commands/sel_rotate.h"
#include "document/vexa_doc.h"
#include "document/vexa_dwg_stream.h"
#include "model/blocks/int_x_block_list.h"
#include "model/blocks/x_block.h"
#include "model/objects/d_block.h"
#include "model/objects/d_circle.h"
#include "model/objects/d_line.h"
#include "model/objects/line_descriptors.h"
#include "model/properties/property_frame.h"
#include "model/properties/property_list_box.h"
#include "model/properties/text_property.h"
#include "platform/simulated_input.h"
#include "platform/toolkit.h"
#include "platform/win/winuser.h"
#include "shell/command_group_list.h"
#include "shell/palette_lists.h"
#include "shell/vexa_view.h"

namespace {

namespace sim = platform::simulated;

constexpr UINT kMove = 612, kRotate = 613, kDelete = 616, kUndoDelete = 600, kSelectAll = 625, kJoin = 627, kBreak = 628;

class SelectionBench : public BenchmarkDocument {
 public:
  SelectionBench() : BenchmarkDocument(NativeDrawingStreamId, ".DFT") {}
  void SetUp(benchmark::State& state) override {
    BenchmarkDocument::SetUp(state);
    AddDBlockMethods(*DBlockDescriptor());
    AddDLineMethods(*DLineDescriptor());
    AddDCircleMethods(*DCircleDescriptor());
    view_ = OpenFullHdView(*doc_);
    SetFocus(Hwnd());
    EditingStencils stencils;
    stencils.move = new SelMoveStencil(kMove, "Linearen premik");
    stencils.rotate = new SelRotateStencil(kRotate, "Zasuk");
    stencils.erase = new SelDeleteStencil(kDelete, "Brisanje");
    // The fixture object serves every run of a benchmark: each run gets
    // lists of its own, aimed at its own view.
    lists_ = std::make_unique<MCommandGroupList>();
    lists_->Adopt(MakeEditingCommandList(stencils))->SetTarget(view_.get());
    VexaView::CommandLists() = lists_.get();
    Command(kSelectAll);
  }
  void TearDown(benchmark::State& state) override {
    lists_->QuitAll();
    VexaView::CommandLists() = nullptr;
    platform::ProcessPendingMessages();
    lists_.reset();
    view_.reset();
    platform::ProcessPendingMessages();
    BenchmarkDocument::TearDown(state);
  }

 protected:
  HWND Hwnd() const { return view_->GetHandle(); }
  void Command(UINT id) {
    view_->HandleMessage(WM_COMMAND, id, 0);
    Settle();
  }
  void Settle() { SettleWindow(Hwnd()); }
  void MoveTo(POINT p) { MoveMouseTo(Hwnd(), p); }
  void Click(POINT p) { ClickAt(Hwnd(), p); }

  std::unique_ptr<VexaView> view_;
  std::unique_ptr<MCommandGroupList> lists_;
};

// Target: under 16 ms a step, without an allocation per step.
BENCHMARK_F(SelectionBench, MoveCursorStep)(benchmark::State& state) {
  Command(kMove);
  Click({500, 500});
  MoveTo({600, 520});
  int x = 1;
  const long start = BenchAllocationCount();
  for (auto _ : state) MoveTo({600 + (x++ % 200), 520});
  state.counters["allocs/step"] =
      benchmark::Counter(static_cast<double>(BenchAllocationCount() - start), benchmark::Counter::kAvgIterations);
  sim::KeyPress(Hwnd(), "Esc", "\x1b");
  Settle();
}

// A cursor move of a rotate: the clones turned about the cursor, their
// inverted preview taken off and drawn again.
BENCHMARK_F(SelectionBench, RotateCursorStep)(benchmark::State& state) {
  Command(kRotate);
  auto* rotate = dynamic_cast<SelModifier*>(lists_->Head()->Head()->RunningCommand());
  auto* frame = rotate ? dynamic_cast<PropertyFrame*>(owl::TWindow::FromHandle(rotate->ParamsFrame())) : nullptr;
  auto* angle = frame ? static_cast<TextProperty*>(frame->ListBox()->List()->Find(1)) : nullptr;
  if (!angle || !angle->SetText("30")) {
    state.SkipWithError("the rotate's angle was not asked for");
    return;
  }
  angle->SetModified(true);
  frame->ListBox()->CloseWithOk();
  Settle();
  MoveTo({600, 520});
  int x = 1;
  for (auto _ : state) MoveTo({600 + (x++ % 200), 520});
  sim::KeyPress(Hwnd(), "Esc", "\x1b");
  Settle();
}

BENCHMARK_F(SelectionBench, MoveStartAndClick)(benchmark::State& state) {
  for (auto _ : state) {
    Command(kMove);
    Click({500, 500});
    MoveTo({510, 500});
    Click({510, 500});
  }
}

BENCHMARK_F(SelectionBench, DeleteAndUndo)(benchmark::State& state) {
  for (auto _ : state) {
    Command(kDelete);
    Command(kUndoDelete);
    state.PauseTiming();
    Command(kSelectAll);
    state.ResumeTiming();
  }
}

BENCHMARK_F(SelectionBench, JoinAndBreak)(benchmark::State& state) {
  for (auto _ : state) {
    Command(kJoin);
    Command(kBreak);
    state.PauseTiming();
    Command(kSelectAll);
    state.ResumeTiming();
  }
}

}  // namespace
