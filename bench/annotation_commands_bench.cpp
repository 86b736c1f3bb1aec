// The text and dimension commands in the full-HD view of the 200 000-object
// drawing: placing a dimension or a text (one object into the back bitmap
// and one paint), and one rubber-band step of a dimension with a TrueType
// value (erase, layout, draw).
#include <benchmark/benchmark.h>

#include <memory>

#include "annotation/dimension/d_dimension.h"
#include "annotation/dimension/dimension_module.h"
#include "annotation/text/text_module.h"
#include "bench/benchmark_drawing.h"
#include "bench/full_hd_view.h"
#include "commands/linear_dimension_commands.h"
#include "commands/object_dimension_commands.h"
#include "commands/text_command.h"
#include "document/vexa_doc.h"
#include "document/vexa_dwg_stream.h"
#include "model/properties/property_frame.h"
#include "model/properties/property_list_box.h"
#include "platform/toolkit.h"
#include "platform/win/winuser.h"
#include "shell/command_group_list.h"
#include "shell/vexa_view.h"

namespace {

class AnnotationBench : public BenchmarkDocument {
 public:
  AnnotationBench() : BenchmarkDocument(NativeDrawingStreamId, ".DFT") {}
  void SetUp(benchmark::State& state) override {
    BenchmarkDocument::SetUp(state);
    BuildTextModule();
    BuildDimensionModule();
    doc_->dimInfo.text.type = 1;  // a TrueType value
    view_ = OpenFullHdView(*doc_);
    DODList::Instance().SetTarget(view_.get());
    SetFocus(view_->GetHandle());
    Paint();
  }
  void TearDown(benchmark::State& state) override {
    DODList::Instance().Stop(&DimensionCommandGroup());
    DODList::Instance().Stop(&TextCommandGroup());
    platform::ProcessPendingMessages();
    DODList::Instance().SetTarget(nullptr);
    view_.reset();
    platform::ProcessPendingMessages();
    ReleaseDimensionModule();
    ReleaseTextModule();
    BenchmarkDocument::TearDown(state);
  }

 protected:
  void Paint() {
    InvalidateRect(view_->GetHandle(), nullptr, TRUE);
    UpdateWindow(view_->GetHandle());
    platform::ProcessPendingMessages();
  }
  void Click(int x, int y) {
    view_->HandleMessage(WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    view_->HandleMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    view_->HandleMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    platform::ProcessPendingMessages();
  }
  template <class C>
  C* Running(CommandGroup& group) {
    return dynamic_cast<C*>(group.RunningCommand());
  }

  std::unique_ptr<VexaView> view_;
};

// The position click of a two-point dimension: layout, back bitmap, the
// commit and the paint, and the next command's start.
BENCHMARK_F(AnnotationBench, PlaceDimension)(benchmark::State& state) {
  DODList::Instance().Start(&DimensionCommandGroup());
  platform::ProcessPendingMessages();
  for (auto _ : state) {
    state.PauseTiming();
    Click(400, 400);
    Click(900, 500);
    state.ResumeTiming();
    Click(700, 300);
  }
}

// The point click of a text whose pop-up was answered.
BENCHMARK_F(AnnotationBench, PlaceText)(benchmark::State& state) {
  DODList::Instance().Start(&TextCommandGroup());
  platform::ProcessPendingMessages();
  for (auto _ : state) {
    state.PauseTiming();
    auto* command = Running<DOCTextRefPnt>(TextCommandGroup());
    auto* frame = command ? dynamic_cast<PropertyFrame*>(owl::TWindow::FromHandle(command->ParamsFrame())) : nullptr;
    if (!frame) {
      state.SkipWithError("no text pop-up");
      break;
    }
    command->Text()->text = Vexa::String("Bench 12.5");
    frame->ListBox()->CloseWithOk();
    platform::ProcessPendingMessages();
    view_->HandleMessage(WM_MOUSEMOVE, 0, MAKELPARAM(600, 600));
    platform::ProcessPendingMessages();
    state.ResumeTiming();
    Click(600, 600);
  }
}

// One move of the position: erase the last image, lay out, draw.
BENCHMARK_F(AnnotationBench, DimensionRubberBandStep)(benchmark::State& state) {
  DODList::Instance().Start(&DimensionCommandGroup());
  platform::ProcessPendingMessages();
  Click(400, 400);
  Click(900, 500);
  auto* command = Running<DOCDimension2Pts>(DimensionCommandGroup());
  if (!command || !command->PreviewShown()) {
    state.SkipWithError("no rubber band");
    return;
  }
  int i = 0;
  for (auto _ : state) {
    command->position = view_->ScreenToWorld(owl::TPoint(600 + (i % 50), 200 + (i % 37)));
    command->UpdatePreview();
    ++i;
  }
}

}  // namespace
