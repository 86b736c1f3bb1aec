// The drawing commands' preview per mouse move in a 1920 x 1080 view of
// the 200 000-object benchmark drawing: the parallel at a distance while
// the cursor hovers over the objects (a clone only when the object under
// the cursor changes; none while it stays on one, and then the command
// itself allocates nothing), and one step of a 1000-gon's preview.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/allocation_count.h"
#include "bench/benchmark_drawing.h"
#include "bench/full_hd_view.h"
#include "commands/figure_commands.h"
#include "commands/parallel_commands.h"
#include "document/vexa_doc.h"
#include "document/vexa_dwg_stream.h"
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
#include "shell/vexa_view.h"

namespace {

namespace sim = platform::simulated;

// A line of the benchmark drawing away from its edges (lines stand where x
// is even): from (100,100) to (100.5,100.5) in the whole drawing.
VPt OneLineStart() { return VPt(BenchmarkRowLength / 5, BenchmarkObjectCount / BenchmarkRowLength / 4); }
VPt AlongOneLine(double t) { return VPt(OneLineStart().x + t, OneLineStart().y + t); }

class DrawingCommandBench : public BenchmarkDocument {
 public:
  DrawingCommandBench() : BenchmarkDocument(NativeDrawingStreamId, ".DFT") {}
  void SetUp(benchmark::State& state) override {
    BenchmarkDocument::SetUp(state);
    AddDBlockMethods(*DBlockDescriptor());
    AddDLineMethods(*DLineDescriptor());
    AddDCircleMethods(*DCircleDescriptor());
    view_ = OpenFullHdView(*doc_);
    SetFocus(view_->GetHandle());
    ZoomFullHdView(*view_, static_cast<double>(state.range(0)), AlongOneLine(-1));
    DODList::Instance().SetTarget(view_.get());
  }
  void TearDown(benchmark::State& state) override {
    DODList::Instance().QuitAll();
    platform::ProcessPendingMessages();
    DODList::Instance().SetTarget(nullptr);
    view_.reset();
    platform::ProcessPendingMessages();
    BenchmarkDocument::TearDown(state);
  }

 protected:
  template <class C>
  C* Start(DObjectConstDesc& group, uint32_t id) {
    for (CommandStencil* s = group.Stencils().Head(); s; s = s->Next())
      if (s->GetId() == id) group.SetCurrentStencil(s);
    auto* command = dynamic_cast<C*>(DODList::Instance().Start(&group));
    platform::ProcessPendingMessages();
    return command;
  }
  // The pop-up's first row takes the text; OK.
  void Answer(DObjectConstructor* command, const char* text) {
    auto* frame = dynamic_cast<PropertyFrame*>(owl::TWindow::FromHandle(command->ParamsFrame()));
    if (!frame) return;
    auto* row = static_cast<TextProperty*>(frame->ListBox()->List()->Find(1));
    row->SetText(text);
    row->SetModified(true);
    frame->ListBox()->CloseWithOk();
    platform::ProcessPendingMessages();
  }
  POINT At(VPt p) const {
    const owl::TPoint s = view_->WorldToScreen(p);
    return {s.x, s.y};
  }
  // One mouse move as the window gets it, with the reports it posts.
  void MoveMouse(const POINT& p) {
    SendMessage(view_->GetHandle(), WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y));
    platform::ProcessPendingMessages();
  }
  void Click(const POINT& p) {
    MoveMouse(p);
    sim::MousePress(view_->GetHandle(), p, sim::Button::Left);
    sim::MouseRelease(view_->GetHandle(), p, sim::Button::Left);
    platform::ProcessPendingMessages();
  }
  static void ReportAllocations(benchmark::State& state, long start) {
    state.counters["allocs/move"] = benchmark::Counter(static_cast<double>(BenchAllocationCount() - start),
                                                       benchmark::Counter::kAvgIterations);
  }

  std::unique_ptr<VexaView> view_;
};

// Moves spread over the window: nearly every move finds another object,
// whose copy replaces the last one.
BENCHMARK_DEFINE_F(DrawingCommandBench, ParallelHoverAcrossObjects)(benchmark::State& state) {
  Answer(Start<DOCParallelDist>(ParallelCommandGroup(), CM_PARALLEL_DIST), "0.2");
  int k = 0;
  const long start = BenchAllocationCount();
  for (auto _ : state) {
    MoveMouse(POINT{200 + (k * 37) % 1500, 150 + (k * 53) % 800});
    ++k;
  }
  ReportAllocations(state, start);
}
BENCHMARK_REGISTER_F(DrawingCommandBench, ParallelHoverAcrossObjects)->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond);

// Moves along one line: one copy, reshaped at each move.
BENCHMARK_DEFINE_F(DrawingCommandBench, ParallelHoverOnOneObject)(benchmark::State& state) {
  auto* command = Start<DOCParallelDist>(ParallelCommandGroup(), CM_PARALLEL_DIST);
  Answer(command, "0.2");
  const POINT along[] = {At(AlongOneLine(0.15)), At(AlongOneLine(0.25)), At(AlongOneLine(0.35))};
  MoveMouse(along[0]);
  const DObject* copy = command->Object();
  int k = 0;
  const long start = BenchAllocationCount();
  for (auto _ : state) MoveMouse(along[++k % 3]);
  ReportAllocations(state, start);
  if (!copy || command->Object() != copy) state.SkipWithError("the copy was made again while on one object");
}
BENCHMARK_REGISTER_F(DrawingCommandBench, ParallelHoverOnOneObject)->Arg(16)->Unit(benchmark::kMillisecond);

// The command's own share of such a move: the copy reshaped (method 1170)
// without a clone; the drawing of the preview on the window is the
// platform's, timed with the moves above.
BENCHMARK_DEFINE_F(DrawingCommandBench, ParallelRebuildOnOneObject)(benchmark::State& state) {
  auto* command = Start<DOCParallelDist>(ParallelCommandGroup(), CM_PARALLEL_DIST);
  Answer(command, "0.2");
  MoveMouse(At(AlongOneLine(0.25)));
  const DObject* copy = command->Object();
  const long start = BenchAllocationCount();
  for (auto _ : state) command->Build();
  ReportAllocations(state, start);
  if (!copy || command->Object() != copy) state.SkipWithError("the copy was made again while on one object");
}
BENCHMARK_REGISTER_F(DrawingCommandBench, ParallelRebuildOnOneObject)->Arg(16)->Unit(benchmark::kMicrosecond);

// The base side of a 1000-gon follows the cursor: 1000 vertices computed
// and 1000 lines drawn inverted twice per move.
BENCHMARK_DEFINE_F(DrawingCommandBench, ThousandGonPreviewStep)(benchmark::State& state) {
  auto* command = Start<DOCNShapeBaseLine>(FigureCommandGroup(), CM_NSHAPE_BASE_LINE);
  Answer(command, "1000");
  Click(POINT{900, 700});
  int k = 0;
  const long start = BenchAllocationCount();
  for (auto _ : state) {
    MoveMouse(POINT{902 + k % 3, 700 - k % 2});
    ++k;
  }
  ReportAllocations(state, start);
  if (!command->PreviewShown()) state.SkipWithError("no preview");
}
BENCHMARK_REGISTER_F(DrawingCommandBench, ThousandGonPreviewStep)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
