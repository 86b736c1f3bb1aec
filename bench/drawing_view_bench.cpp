// The drawing view on a drawing of 200 000 lines and circles in a
// 1920 x 1080 window: a full re-render into the back bitmap (fitted and at
// 16x zoom, and right after an edit or an addition), one committed object with its copy to the screen, band moves,
// and a 1 mm grid on an A0 sheet.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/benchmark_drawing.h"
#include "bench/full_hd_view.h"
#include "document/vexa_doc.h"
#include "document/vexa_dwg_stream.h"
#include "model/blocks/int_x_block_list.h"
#include "model/blocks/x_block.h"
#include "model/objects/d_line.h"
#include "platform/owl/dc.h"
#include "platform/win/winuser.h"
#include "platform/toolkit.h"
#include "shell/vexa_view.h"

namespace {

// The benchmark drawing in a view; the file part of the fixture is unused.
class ViewBench : public BenchmarkDocument {
 public:
  ViewBench() : BenchmarkDocument(NativeDrawingStreamId, ".DFT") {}
  void SetUp(benchmark::State& state) override {
    BenchmarkDocument::SetUp(state);
    sheet_ = doc_->OwnBlocks()->First();
  }
  void TearDown(benchmark::State& state) override {
    view_.reset();
    platform::ProcessPendingMessages();
    BenchmarkDocument::TearDown(state);
  }

 protected:
  void Open() {
    view_ = OpenFullHdView(*doc_);
    Paint();
  }
  void Paint() {
    InvalidateRect(view_->GetHandle(), nullptr, TRUE);
    UpdateWindow(view_->GetHandle());
  }
  void ZoomTo16x() {
    const BoundingBox sheet = sheet_->extent;
    const VPt size((sheet.max.x - sheet.min.x) / 16, (sheet.max.y - sheet.min.y) / 16);
    view_->ZoomToBox(BoundingBox(VPt(100, 100), VPt(100 + size.x, 100 + size.y)));
    platform::ProcessPendingMessages();
  }
  void ReRender(benchmark::State& state) {
    for (auto _ : state) {
      view_->reRender = true;
      Paint();
    }
  }

  XBlock* sheet_ = nullptr;
  std::unique_ptr<VexaView> view_;
};

// The repaints' processor time is that of all threads: the paint shares
// itself out over the workers.
BENCHMARK_DEFINE_F(ViewBench, ReRenderFitted)(benchmark::State& state) {
  Open();
  ReRender(state);
}
BENCHMARK_REGISTER_F(ViewBench, ReRenderFitted)->MeasureProcessCPUTime();

BENCHMARK_DEFINE_F(ViewBench, ReRenderAt16x)(benchmark::State& state) {
  Open();
  ZoomTo16x();
  ReRender(state);
}
BENCHMARK_REGISTER_F(ViewBench, ReRenderAt16x)->MeasureProcessCPUTime();

// The model's own draw of the shown block into the back bitmap, without the
// view's fill, frame and copy: what a re-render costs at the least.
BENCHMARK_F(ViewBench, ModelDrawFittedForComparison)(benchmark::State& state) {
  Open();
  for (auto _ : state) {
    owl::TMemoryDC dc(*view_->GetBackBitmap());
    DrawEnv env(view_.get(), &dc, &view_->coordSystem, DrawMode::Normal);
    sheet_->Draw(env);
  }
}

// A re-render right after an edit in place that marks the drawing modified,
// as a command's commit does: the first paint after every change of the
// drawing, fitted and close up.
BENCHMARK_F(ViewBench, ReRenderFittedAfterEdit)(benchmark::State& state) {
  Open();
  for (auto _ : state) {
    doc_->SetDirty(true);
    view_->reRender = true;
    Paint();
  }
}

BENCHMARK_F(ViewBench, ReRenderAt16xAfterEdit)(benchmark::State& state) {
  Open();
  ZoomTo16x();
  for (auto _ : state) {
    doc_->SetDirty(true);
    view_->reRender = true;
    Paint();
  }
}

// A re-render right after an object was added, as drawing one adds it.
BENCHMARK_F(ViewBench, ReRenderFittedAfterAdding)(benchmark::State& state) {
  Open();
  int i = 0;
  for (auto _ : state) {
    sheet_->Add(MakeBenchmarkLine(VPt(i % 100, i % 50)));
    ++i;
    doc_->SetDirty(true);
    view_->reRender = true;
    Paint();
  }
}

// An object drawn into the back bitmap, then the paint that copies it.
BENCHMARK_F(ViewBench, CommitOneObject)(benchmark::State& state) {
  Open();
  DLine line(VPt(10, 10), VPt(200, 300));
  for (auto _ : state) {
    {
      owl::TMemoryDC dc(*view_->GetBackBitmap());
      DrawEnv env(view_.get(), &dc, &view_->coordSystem, DrawMode::Normal);
      line.Draw(env);
    }
    Paint();
  }
}

BENCHMARK_F(ViewBench, HundredBandMoves)(benchmark::State& state) {
  Open();
  for (auto _ : state) {
    view_->HandleMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 100));
    for (int i = 0; i < 100; ++i) {
      view_->HandleMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(120 + 10 * i % 1700, 120 + 7 * i % 900));
    }
    view_->HandleMessage(WM_CAPTURECHANGED, 0, 0);
  }
}

BENCHMARK_F(ViewBench, OneMillimetreGridOnA0)(benchmark::State& state) {
  sheet_->extent = BoundingBox(VPt(0, 0), VPt(1189, 841));
  doc_->grid.dx = doc_->grid.dy = 1;
  doc_->grid.active = doc_->grid.visible = 1;
  Open();
  ReRender(state);
}

}  // namespace
