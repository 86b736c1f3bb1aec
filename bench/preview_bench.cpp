// The open dialog's preview of the benchmark drawing of 200 000 lines and
// circles: from a settled selection to the picture, that is reading the
// file into a document of its own and drawing the first 200 elements (the
// preview read before is freed on the way, as the next selection does).
#include <benchmark/benchmark.h>

#include "bench/benchmark_drawing.h"
#include "dialogs/open_save_preview_dlg.h"
#include "document/doc_templates.h"
#include "document/dwg_stream.h"

namespace {

class PreviewBench : public BenchmarkDocument {
 public:
  PreviewBench() : BenchmarkDocument(NativeDrawingStreamId, ".DFT") {}
};

BENCHMARK_F(PreviewBench, SelectionToPicture)(benchmark::State& state) {
  if (!Save()) {
    state.SkipWithError("the drawing was not saved");
    return;
  }
  owl::TDocTemplate* native[] = {NativeDrawingTemplate()};
  TOpenPreviewDialog dialog(nullptr, native);
  dialog.PreviewCheck->SetChecked(true);
  for (auto _ : state) {
    if (!dialog.RenderDrawingPreview(path_.string())) {
      state.SkipWithError("no preview");
      break;
    }
  }
  state.counters["incomplete"] = dialog.PreviewIncomplete() ? 1 : 0;
}

}  // namespace
