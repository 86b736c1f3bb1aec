// The symbol and cutter commands on the drawing of 200 000 lines and
// circles: the cutter's walk round a closed polygon of 20 000 segments
// appended to it, the symbol preview of a block of 20 000 lines following
// the cursor (erase and draw), and the snap to a symbol whose block holds
// 1 000 reference points among 10 000 members.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "bench/benchmark_drawing.h"
#include "bench/full_hd_view.h"
#include "commands/cutter_contour.h"
#include "commands/symbol_commands.h"
#include "document/vexa_doc.h"
#include "document/vexa_dwg_stream.h"
#include "model/blocks/int_x_block_list.h"
#include "model/blocks/x_block.h"
#include "model/catalog/method_ids.h"
#include "model/catalog/object_supervisor.h"
#include "model/catalog/point_params.h"
#include "model/objects/d_line.h"
#include "model/objects/d_ref_point.h"
#include "model/objects/d_symbol.h"
#include "model/objects/line_descriptors.h"
#include "model/objects/object_descriptors.h"
#include "model/objects/point_symbol_descriptors.h"
#include "shell/command_origin.h"

namespace {

// Sides of the closed polygon the cutter walks round.
constexpr int kPolygonSides = 20000;
// Lines in the block the symbol preview draws: 100 per row, 200 rows.
constexpr int kSymbolLines = 20000;

// The command's origin without a palette: it runs in the view.
class ViewOrigin : public CommandOrigin {
 public:
  // Sends the command's work to the view and asks for no finish or quit message, both being 0.
  explicit ViewOrigin(CEHOwner* view) : view_(view) {}
  CEHOwner* CommandTarget() override { return view_; }
  bool IsRepeatable() override { return true; }
  UINT FinishMessage() override { return 0; }
  UINT QuitMessage() override { return 0; }
  void CommandStarted(Command&) override {}
  void CommandEnded(Command&) override {}

 private:
  CEHOwner* view_;
};

// The symbol command with its block given, as the chooser would.
class GivenSymbol : public DOCSymbol {
 public:
  // Start() runs in the body, after given_ is set, because the first step, Choose, reads it.
  GivenSymbol(CommandOrigin& origin, XBlock* block) : DOCSymbol(origin), given_(block) { Start(); }
  const StepRecord* StepTable() override {
    // Choose comes first and SetBlock second; the static array keeps the returned pointer valid
    // after the call.
    static const StepRecord table[] = {MakeStep(&GivenSymbol::Choose, 0, true),
                                       MakeStep(&GivenSymbol::SetBlock, 1, true)};
    return table;
  }

 private:
  // Hands the block straight to BlockChosen, with no chooser to ask.
  void Choose() { BlockChosen(given_); }
  XBlock* given_;
};

class SymbolCutterBench : public BenchmarkDocument {
 public:
  SymbolCutterBench() : BenchmarkDocument(NativeDrawingStreamId, ".DFT") {}
  // The symbol and reference point kinds are registered and every kind's methods added before the
  // view opens, so the view and the commands find them.
  void SetUp(benchmark::State& state) override {
    BenchmarkDocument::SetUp(state);
    ObjectSupervisor* supervisor = CurrentSupervisor();
    supervisor->Register(DSymbolDescriptor());
    supervisor->Register(DRefPointDescriptor());
    AddDBlockMethods(*DBlockDescriptor());
    AddDLineMethods(*DLineDescriptor());
    AddDSymbolMethods(*DSymbolDescriptor());
    AddDRefPointMethods(*DRefPointDescriptor());
    view_ = OpenFullHdView(*doc_);
    SetFocus(view_->GetHandle());
  }
  void TearDown(benchmark::State& state) override {
    // The view goes first and its pending messages are handled before the base fixture releases
    // the document.
    view_.reset();
    platform::ProcessPendingMessages();
    BenchmarkDocument::TearDown(state);
  }

 protected:
  XBlock* Top() const { return view_->shownBlock; }
  std::unique_ptr<VexaView> view_;
};

BENCHMARK_DEFINE_F(SymbolCutterBench, CutterWalkRoundAPolygon)(benchmark::State& state) {
  // Away from the benchmark drawing, whose ends lie on a 1 mm grid.
  const VPt centre(-500, -500);
  // The index wraps at kPolygonSides, so the last side, from vertex(19999) to vertex(20000) =
  // vertex(0), closes the polygon of radius 100.
  auto vertex = [&](int i) {
    const double a = 2 * std::numbers::pi * (i % kPolygonSides) / kPolygonSides;
    return VPt(centre.x + 100 * std::cos(a), centre.y + 100 * std::sin(a));
  };
  DObject* first = nullptr;
  for (int i = 0; i < kPolygonSides; ++i) {
    DObject* side = Top()->Add(std::make_unique<DLine>(vertex(i), vertex(i + 1)));
    // Keeps the first side added, which starts at vertex(0), as the walk's start.
    if (!first) first = side;
  }
  const VPt pick = vertex(0);
  for (auto _ : state) {
    CutterContour contour = FollowCutterContour(*Top(), *first, pick);
    // A closed walk round 20 000 sides needs at least 20 001 steps; fewer, or an open walk, ends
    // the run with an error.
    if (!contour.IsClosed() || contour.steps.size() < kPolygonSides + 1) {
      state.SkipWithError("the walk did not close");
      break;
    }
    benchmark::DoNotOptimize(contour);
  }
}
BENCHMARK_REGISTER_F(SymbolCutterBench, CutterWalkRoundAPolygon)->Unit(benchmark::kMillisecond);

BENCHMARK_DEFINE_F(SymbolCutterBench, SymbolPreviewMove)(benchmark::State& state) {
  XBlock* block = doc_->masterList.EnsureOwnLibrary().NewBlock("ZNAK");
  // Line i starts at column i % 100, row i / 100: i = 250 runs from (50, 2) to (50.5, 2.5).
  for (int i = 0; i < kSymbolLines; ++i)
    block->Add(std::make_unique<DLine>(VPt(i % 100, i / 100), VPt(i % 100 + 0.5, i / 100 + 0.5)));
  block->Add(std::make_unique<DRefPoint>(VPt(0, 0)));
  ViewOrigin origin(view_.get());
  auto* command = new GivenSymbol(origin, block);
  int step = 0;
  for (auto _ : state) {
    // The insertion point moves on each step: step 0 gives (50, 50), step 1 gives (57, 53); x
    // repeats every 200 steps, y every 100.
    command->insertion = VPt(50 + (step * 7) % 200, 50 + (step * 3) % 100);
    ++step;
    command->UpdatePreview();
  }
  // The last preview is erased and the command quit, and its messages handled, before the fixture
  // tears the view down.
  command->ErasePreview();
  command->Quit();
  platform::ProcessPendingMessages();
}
BENCHMARK_REGISTER_F(SymbolCutterBench, SymbolPreviewMove)->Unit(benchmark::kMillisecond);

BENCHMARK_DEFINE_F(SymbolCutterBench, SnapToASymbolWithManyReferencePoints)(benchmark::State& state) {
  XBlock* block = doc_->masterList.EnsureOwnLibrary().NewBlock("TOCKE");
  for (int i = 0; i < 10000; ++i) {
    const VPt at(i % 100, i / 100);
    // Every tenth member is a reference point, 1 000 in all: i = 0 puts one at (0, 0), and i = 1
    // adds a line from (1, 0) to (1.5, 0).
    if (i % 10 == 0) {
      block->Add(std::make_unique<DRefPoint>(at));
    } else {
      block->Add(std::make_unique<DLine>(at, VPt(at.x + 0.5, at.y)));
    }
  }
  // The symbol is not added to the drawing; the view's method is called on it directly.
  DSymbol symbol;
  symbol.SetBlock(block);
  symbol.position = VPt(10, 10);
  int step = 0;
  for (auto _ : state) {
    // Query points spread over the block: step 0 asks at (10, 10), step 1 at (11, 17).
    SnapPointParam param{VPt(10 + step % 100, 10 + (step * 7) % 100), VPt()};
    ++step;
    // A result other than 1 stops the run.
    if (view_->CallMethod(method::NearestCharPoint, &symbol, &param) != 1) {
      state.SkipWithError("no point");
      break;
    }
    benchmark::DoNotOptimize(param.result);
  }
}
BENCHMARK_REGISTER_F(SymbolCutterBench, SnapToASymbolWithManyReferencePoints)->Unit(benchmark::kMicrosecond);

}  // namespace
