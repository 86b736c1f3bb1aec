// Exporting the benchmark drawing as SVG, plain and compressed (as saving
// as SVG does).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/benchmark_drawing.h"
#include "document/dwg_stream.h"
#include "document/svg/svg_export.h"
#include "document/svg/template_files.h"
#include "document/vexa_doc.h"

namespace {

// Fixture whose base document is set up for the SVG stream with the ".svg" extension; every export
// writes to the same path_, so each iteration overwrites the last one's output.
class SvgExport : public BenchmarkDocument {
 public:
  SvgExport() : BenchmarkDocument(SvgStreamId, ".svg") {}

  void TearDown(benchmark::State& state) override {
    std::error_code ignored;
    // Removes the files an export may leave beside path_, named by appending "Z" or ".css" to it;
    // the error_code overloads make an absent file no error.
    for (const char* suffix : {"Z", ".css"}) std::filesystem::remove(path_.string() + suffix, ignored);
    // Also removes the stylesheet named after the stem instead of the full name, before the base
    // fixture tears the document down.
    std::filesystem::remove(path_.parent_path() / (path_.stem().string() + ".css"), ignored);
    BenchmarkDocument::TearDown(state);
  }

 protected:
  // Returns ExportSvg's result, so a failed export stops the benchmark instead of timing the
  // failure.
  bool Export(bool compress) {
    svg::ExportOptions options;
    options.templateFolder = svg::DefaultTemplateFolder();
    options.compress = compress;
    return svg::ExportSvg(*doc_, path_.c_str(), options);
  }
};

// Argument 1: compressed.
BENCHMARK_DEFINE_F(SvgExport, Export)(benchmark::State& state) {
  for (auto _ : state) {
    // range(0) is the registered argument: 0 times the plain export, 1 the compressed one.
    if (!Export(state.range(0) != 0)) {
      state.SkipWithError("the drawing was not exported");
      break;
    }
  }
}

BENCHMARK_REGISTER_F(SvgExport, Export)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
