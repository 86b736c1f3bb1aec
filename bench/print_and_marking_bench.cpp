// Printing the 200 000-object drawing into a PDF file through the print
// dialogs (answered by a responder), and marking every line of it by kind
// in a 1920 x 1080 view; printing a sheet of round line hatches, each of
// whose many lines is clipped to the hatch's round region.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "annotation/hatch/cp_circle.h"
#include "annotation/hatch/d_sraf.h"
#include "annotation/hatch/hatch_module.h"
#include "bench/benchmark_drawing.h"
#include "bench/full_hd_view.h"
#include "bench/model_registries.h"
#include "bench/short_run.h"
#include "document/document_module.h"
#include "document/vexa_doc.h"
#include "model/blocks/int_x_block_list.h"
#include "model/blocks/x_block.h"
#include "model/catalog/app_supervisor.h"
#include "model/catalog/method_catalog.h"
#include "model/objects/line_descriptors.h"
#include "document/vexa_dwg_stream.h"
#include "model/catalog/object_supervisor.h"
#include "model/objects/d_line.h"
#include "platform/owl/controls/button.h"
#include "platform/owl/printer.h"
#include "platform/print_dialogs.h"
#include "platform/toolkit.h"
#include "platform/win/winuser.h"
#include "shell/mark_choosers.h"
#include "shell/print_preview_dlg.h"
#include "shell/vexa_view.h"

namespace {

// Command ids: kPrint and kSelectElements go to the view as WM_COMMAND, while kPrintButton and
// kFitBox name controls of the print preview dialog.
constexpr UINT kPrint = 24337, kSelectElements = 757, kPrintButton = 1114, kFitBox = 1110;

// Answers each print dialog request with the PDF device and the file in file, and returns true;
// file must be set before a print starts.
class IntoFile : public platform::PrintDialogResponder {
 public:
  bool Answer(platform::PrintDialogRequest& request) override {
    request.device = owl::TPrinter::kPdfDevice;
    request.outputFile = file;
    return true;
  }
  std::string file;
};

class Lines : public KindsChooser {
 public:
  // Ignores window and point and chooses only the descriptor in line, which stays null when the
  // view has no supervisor.
  bool Choose(owl::TWindow*, const owl::TPoint&, std::vector<const ObjectDescriptor*>& chosen) override {
    chosen = {line};
    return true;
  }
  const ObjectDescriptor* line = nullptr;
};

class PrintBench : public BenchmarkDocument {
 public:
  PrintBench() : BenchmarkDocument(NativeDrawingStreamId, ".DFT") {}
  void SetUp(benchmark::State& state) override {
    BenchmarkDocument::SetUp(state);
    view_ = OpenFullHdView(*doc_);
    // The printout is written next to the benchmark document's file and removed in TearDown.
    responder_.file = (path_.parent_path() / "print-bench.pdf").string();
    // The responder in place before is kept so that TearDown puts it back.
    previous_ = platform::SetPrintDialogResponder(&responder_);
    SetFallbackPrinter(&printer_);
    lines_.line = view_->GetSupervisor() ? view_->GetSupervisor()->Descriptors().Find(typeid(DLine)) : nullptr;
    SetKindsChooser(&lines_);
  }
  void TearDown(benchmark::State& state) override {
    // The hooks set in SetUp are taken away before the view goes, so no later dialog reaches
    // members of this fixture.
    SetKindsChooser(nullptr);
    PrintPreviewDlg::SetOnShown(nullptr);
    SetFallbackPrinter(nullptr);
    platform::SetPrintDialogResponder(previous_);
    view_.reset();
    platform::ProcessPendingMessages();
    // VEXA_BENCH_KEEP_PDF names a file that keeps the printout to look at.
    std::error_code error;
    if (const char* keep = std::getenv("VEXA_BENCH_KEEP_PDF"))
      std::filesystem::copy_file(responder_.file, keep, std::filesystem::copy_options::overwrite_existing, error);
    // The error_code form keeps a missing printout from throwing.
    std::filesystem::remove(responder_.file, error);
    BenchmarkDocument::TearDown(state);
  }

 protected:
  std::unique_ptr<VexaView> view_;
  IntoFile responder_;
  owl::TPrinter printer_;
  Lines lines_;
  platform::PrintDialogResponder* previous_ = nullptr;
};

// Prints the whole sheet on one page into the PDF file `pdf` once per
// iteration; counts the print dialogs shown and the file's size.
void PrintWholeSheet(benchmark::State& state, VexaView& view, const std::string& pdf) {
  int shown = 0;
  // When the preview dialog shows, the hook counts it, checks the fit box and handles its click at
  // once so the fit applies, then posts the print button's click, which the message loop handles
  // after the hook returns.
  PrintPreviewDlg::SetOnShown([&shown](PrintPreviewDlg& dialog) {
    ++shown;
    dialog.fitBox->SetCheck(BST_CHECKED);
    dialog.HandleMessage(WM_COMMAND, MAKEWPARAM(kFitBox, BN_CLICKED), 0);
    dialog.PostMessage(WM_COMMAND, MAKEWPARAM(kPrintButton, BN_CLICKED), 0);
  });
  for (auto _ : state) {
    view.HandleMessage(WM_COMMAND, kPrint, 0);
    // Handling the pending messages lets the posted print click run inside the iteration.
    platform::ProcessPendingMessages();
  }
  // The hook captures shown by reference, so it is cleared before this function returns.
  PrintPreviewDlg::SetOnShown(nullptr);
  state.counters["dialogs"] = shown;
  std::error_code error;
  // With the error_code form a missing file gives the all-ones uintmax_t value instead of
  // throwing.
  state.counters["pdf_bytes"] = static_cast<double>(std::filesystem::file_size(pdf, error));
}

BENCHMARK_DEFINE_F(PrintBench, PrintIntoPdf)(benchmark::State& state) {
  PrintWholeSheet(state, *view_, responder_.file);
}

BENCHMARK_DEFINE_F(PrintBench, SelectAllLinesByKind)(benchmark::State& state) {
  for (auto _ : state) {
    view_->HandleMessage(WM_COMMAND, kSelectElements, 0);
    state.PauseTiming();
    // The marked count is read with the timing paused, so only the selection command is timed.
    benchmark::DoNotOptimize(view_->marked.Count());
    state.ResumeTiming();
  }
  state.counters["marked"] = static_cast<double>(view_->marked.Count());
}

// 12 disks of 50 mm radius hatched at 45 degrees every 0.5 mm on an A3
// sheet: 200 lines to a disk, each clipped to a region of some 2 400 bands
// at the printer's 600 dpi.
class RoundHatchPrint : public benchmark::Fixture {
 public:
  // Registries, method catalog and modules are built before the supervisor, which knows only
  // block, line and hatch descriptors and is made current before the document is created.
  void SetUp(benchmark::State&) override {
    registries_ = std::make_unique<ModelRegistries>();
    BuildMethodCatalog();
    BuildDocumentModule();
    BuildHatchModule();
    app_ = std::make_unique<AppSupervisor>();
    app_->Register(DBlockDescriptor());
    app_->Register(DLineDescriptor());
    app_->Register(DSrafDescriptor());
    app_->MakeCurrent();
    doc_ = std::make_unique<VexaDoc>(nullptr);
    XBlock& sheet = *doc_->masterList.EnsureOwnLibrary().NewBlock(nullptr);
    sheet.extent = BoundingBox(VPt(0, 0), VPt(420, 297));
    // Centres on a 4 x 3 grid, x 60, 160, 260, 360 and y 60, 150, 240; with radius 50 the disks
    // span x 10 to 410 and y 10 to 290, inside the 420 x 297 sheet.
    for (int i = 0; i < 12; ++i) AddDisk(sheet, VPt(60 + (i % 4) * 100.0, 60 + (i / 4) * 90.0), 50);
    view_ = OpenFullHdView(*doc_);
    responder_.file = (std::filesystem::temp_directory_path() / "round-hatch-bench.pdf").string();
    previous_ = platform::SetPrintDialogResponder(&responder_);
    SetFallbackPrinter(&printer_);
  }
  void TearDown(benchmark::State&) override {
    // Undoes SetUp in reverse: view before document, the current supervisor cleared before it is
    // freed, modules released before the catalog is flushed, registries last.
    PrintPreviewDlg::SetOnShown(nullptr);
    SetFallbackPrinter(nullptr);
    platform::SetPrintDialogResponder(previous_);
    view_.reset();
    platform::ProcessPendingMessages();
    doc_.reset();
    std::error_code error;
    std::filesystem::remove(responder_.file, error);
    SetCurrentSupervisor(nullptr);
    app_.reset();
    ReleaseHatchModule();
    ReleaseDocumentModule();
    MethodCatalog().Flush();
    registries_.reset();
  }

 protected:
  static void AddDisk(XBlock& sheet, VPt centre, double radius) {
    auto hatch = std::make_unique<DSraf>();
    // The contour is two half circles: from 0 degrees, starting at centre.x + radius and ending at
    // 180, then from 180, starting at centre.x - radius and ending at 360.
    for (const double from : {0.0, 180.0}) {
      auto half = std::make_unique<CPCircle>();
      half->start = VPt(centre.x + (from == 0 ? radius : -radius), centre.y);
      half->centre = centre;
      half->radius = radius;
      half->startAngle = Angle(from, true);
      half->endAngle = Angle(from + 180, true);
      hatch->contour.Append(std::move(half));
    }
    // The fill is lines from a template running from (0, 0) to (1, 1), that is at 45 degrees, with
    // ySpacing 0.5.
    hatch->SetFillType(DSraf::Lines, std::make_unique<DLine>(VPt(0, 0), VPt(1, 1)));
    hatch->ySpacing = 0.5;
    sheet.Add(std::move(hatch));
  }

  std::unique_ptr<ModelRegistries> registries_;
  std::unique_ptr<AppSupervisor> app_;
  std::unique_ptr<VexaDoc> doc_;
  std::unique_ptr<VexaView> view_;
  IntoFile responder_;
  owl::TPrinter printer_;
  platform::PrintDialogResponder* previous_ = nullptr;
};

BENCHMARK_DEFINE_F(RoundHatchPrint, PrintIntoPdf)(benchmark::State& state) {
  PrintWholeSheet(state, *view_, responder_.file);
}

}  // namespace

BENCHMARK_REGISTER_F(RoundHatchPrint, PrintIntoPdf)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(2));
BENCHMARK_REGISTER_F(PrintBench, PrintIntoPdf)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(2));
BENCHMARK_REGISTER_F(PrintBench, SelectAllLinesByKind)->Unit(benchmark::kMillisecond);
