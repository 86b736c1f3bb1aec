// The toolkit runs offscreen, so fonts and images work without a display.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "bench/model_registries.h"
#include "platform/toolkit.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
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
