// The toolkit runs offscreen, so fonts and images work without a display.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

#include "bench/benchmark_drawing.h"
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
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  platform::InitToolkit(argc, argv);
  {
    ModelRegistries registries;
    benchmark::RunSpecifiedBenchmarks();
  }
  platform::ShutdownToolkit();
  benchmark::Shutdown();
  return 0;
}
