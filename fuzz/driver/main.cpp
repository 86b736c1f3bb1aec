// The driver of every harness.
//
//   fuzz_<name> FILE          one input; the fuzzer's fork point comes after
//                             start-up, before the input is read
//   fuzz_<name> < FILE        the same from standard input
//   fuzz_<name> DIR|FILE ...  replay: every file given or in the folders
//                             given, in one process, each within the limits
//
// VEXA_FUZZ_TIMEOUT_MS sets the limit of processor time of one input
// (replay default: VEXA_FUZZ_REPLAY_TIMEOUT_MS; a single input under the
// fuzzer: none, the fuzzer keeps time).
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/driver/harness.h"
#include "fuzz/driver/limits.h"
#include "fuzz/driver/program.h"

#ifdef VEXA_FUZZ_AFL
#include "fuzz/driver/fork_point.h"
#endif

#ifndef VEXA_FUZZ_REPLAY_TIMEOUT_MS
#define VEXA_FUZZ_REPLAY_TIMEOUT_MS 1000
#endif

namespace {

using Bytes = std::vector<unsigned char>;

Bytes ReadAll(std::istream& in) { return Bytes(std::istreambuf_iterator<char>(in), {}); }

unsigned TimeoutMs(unsigned fallback) {
  const char* text = std::getenv("VEXA_FUZZ_TIMEOUT_MS");
  return text ? static_cast<unsigned>(std::strtoul(text, nullptr, 10)) : fallback;
}

// The files given and those directly in the folders given, in name order;
// names starting with '.' and README files are not inputs.
std::vector<std::filesystem::path> Inputs(int argc, char** argv) {
  std::vector<std::filesystem::path> inputs;
  for (int i = 1; i < argc; ++i) {
    const std::filesystem::path path(argv[i]);
    if (!std::filesystem::is_directory(path)) {
      inputs.push_back(path);
      continue;
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(path)) {
      const std::string name = entry.path().filename().string();
      if (entry.is_regular_file() && name[0] != '.' && name.rfind("README", 0) != 0) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    inputs.insert(inputs.end(), files.begin(), files.end());
  }
  return inputs;
}

int Replay(const std::vector<std::filesystem::path>& inputs) {
  const unsigned timeout = TimeoutMs(VEXA_FUZZ_REPLAY_TIMEOUT_MS);
  double slowest = 0;
  size_t largest = 0;
  for (const auto& path : inputs) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
      std::fprintf(stderr, "cannot read %s\n", path.c_str());
      return 1;
    }
    const Bytes input = ReadAll(file);
    // Named first, so that a broken limit shows which input broke it.
    std::fprintf(stderr, "%s ...", path.filename().c_str());
    const auto start = std::chrono::steady_clock::now();
    fuzz::RunWithinLimits(input, timeout);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::fprintf(stderr, " %.1f ms, %zu KiB\n", ms, fuzz::LastPeakBytes() >> 10);
    slowest = std::max(slowest, ms);
    largest = std::max(largest, fuzz::LastPeakBytes());
  }
  std::printf("%zu inputs replayed; slowest %.1f ms, most memory %zu KiB\n", inputs.size(), slowest, largest >> 10);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  fuzz::SetUp();
  if (argc > 2 || (argc == 2 && std::filesystem::is_directory(argv[1]))) {
    const int result = Replay(Inputs(argc, argv));
    fuzz::EndProgram();
    return result;
  }
#ifdef VEXA_FUZZ_AFL
  fuzz::ForkPoint();
#endif
  for (;;) {
    Bytes input;
    if (argc == 2) {
      std::ifstream file(argv[1], std::ios::binary);
      input = ReadAll(file);
    } else {
      input = ReadAll(std::cin);
    }
    fuzz::RunWithinLimits(input, TimeoutMs(0));
#ifdef VEXA_FUZZ_AFL
    // The fuzzer writes the next input to the same file.
    if (argc == 2 && fuzz::AwaitNextRun()) continue;
    // A forked run leaves the session's folder and statics to the server.
    if (fuzz::ForkedRun()) _exit(0);
#endif
    break;
  }
  fuzz::EndProgram();
  return 0;
}
