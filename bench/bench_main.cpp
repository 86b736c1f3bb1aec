// The toolkit runs offscreen, so fonts and images work without a display.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "bench/benchmark_drawing.h"
#include "bench/short_run.h"
#include "bench/startup_phases.h"
#include "model/heap_setup.h"

#include "bench/model_registries.h"
#include "platform/toolkit.h"

namespace {

// The benchmarks' windows are 1920 x 1080, and a window is drawn only where
// it can show on the screen: offscreen, the screen is made as large (the
// toolkit's own is 800 x 800), as the X server of the start-up benchmark is.
void UseFullHdScreen() {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (platform && std::strcmp(platform, "offscreen") != 0) return;
  setenv("QT_QPA_PLATFORM", "offscreen:configfile=" VEXA_BENCH_SCREEN, 1);
}

// Shows the results as the library's own reporter does and notes whether a
// benchmark failed one of its checks, so that the run fails with it.
class FailureNotingReporter : public benchmark::BenchmarkReporter {
 public:
  explicit FailureNotingReporter(std::unique_ptr<benchmark::BenchmarkReporter> shown) : shown_(std::move(shown)) {}

  bool ReportContext(const Context& context) override { return shown_->ReportContext(context); }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) failed_ = failed_ || run.error_occurred;
    shown_->ReportRuns(runs);
  }
  void Finalize() override { shown_->Finalize(); }

  bool Failed() const { return failed_; }

 private:
  std::unique_ptr<benchmark::BenchmarkReporter> shown_;
  bool failed_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  // The start-up benchmark counts the time before main from here.
  const auto entered = std::chrono::steady_clock::now();
  UseFullHdScreen();
  // The heap as the program's start-up sets it.
  Vexa::KeepFreedMemoryForDrawings();
  if (argc == 2 && std::strcmp(argv[1], StartUpOnceArgument) == 0) return StartUpOnce(argc, argv, entered);
  if (argc == 3 && std::strcmp(argv[1], OpenOnceArgument) == 0) {
    platform::InitToolkit(argc, argv);
    int result = 0;
    {
      ModelRegistries registries;
      result = OpenNativeOnce(argv[2]);
    }
    platform::ShutdownToolkit();
    return result;
  }
  // A short run times one iteration of each benchmark, unless the command
  // line asks for more (its own flag comes later and wins).
  std::vector<char*> arguments(argv, argv + argc);
  char shortTime[] = "--benchmark_min_time=1e-9";
  if (ShortBenchRun()) arguments.insert(arguments.begin() + 1, shortTime);
  int count = static_cast<int>(arguments.size());
  arguments.push_back(nullptr);
  benchmark::Initialize(&count, arguments.data());
  if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return 1;
  platform::InitToolkit(count, arguments.data());
  // Each benchmark builds the registries it uses and releases them.
  FailureNotingReporter reporter(std::unique_ptr<benchmark::BenchmarkReporter>(benchmark::CreateDefaultDisplayReporter()));
  benchmark::RunSpecifiedBenchmarks(&reporter);
  platform::ShutdownToolkit();
  benchmark::Shutdown();
  return reporter.Failed() ? 1 : 0;
}
