// Start-up's reading of the settings file: every key of a file of 20
// sections of 30 keys, one call each, as the program reads its settings.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "platform/win/profile.h"

namespace {

constexpr int kSections = 20;
constexpr int kKeys = 30;

void BM_SettingsReadEveryKey(benchmark::State& state) {
  char folder[] = "/tmp/vexa-bench-XXXXXX";
  if (!mkdtemp(folder)) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::string path = std::string(folder) + "/VEXACAD.INI";
  {
    std::ofstream out(path, std::ios::binary);
    for (int s = 0; s < kSections; ++s) {
      out << "; section " << s << "\r\n[Section" << s << "]\r\n";
      for (int k = 0; k < kKeys; ++k) out << "Key" << k << " = " << s * 1000 + k << ",5 mm\r\n";
      out << "\r\n";
    }
  }
  // Changed long ago, as at a start-up.
  const timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
  utimensat(AT_FDCWD, path.c_str(), old, 0);
  char value[256];
  for (auto _ : state) {
    for (int s = 0; s < kSections; ++s) {
      const std::string section = "Section" + std::to_string(s);
      for (int k = 0; k < kKeys; ++k) {
        const std::string key = "key" + std::to_string(k);
        benchmark::DoNotOptimize(
            GetPrivateProfileString(section.c_str(), key.c_str(), "", value, sizeof value, path.c_str()));
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * kSections * kKeys);
  std::remove(path.c_str());
  rmdir(folder);
}
BENCHMARK(BM_SettingsReadEveryKey)->Unit(benchmark::kMillisecond);

}  // namespace
