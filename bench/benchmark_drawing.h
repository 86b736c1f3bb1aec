#pragma once
// The benchmark drawing: lines and circles in turn on a grid of 1 mm, in
// rows of BenchmarkRowLength, in a top block that is the paper of the grid;
// and the fixture that holds it in a document with the file that the
// benchmarks of one format write and read.
//
// Its number of objects is BENCH_OBJECTS from the environment, 200 000 when
// that is not set or empty (5 000 in a short run); every benchmark on a
// large drawing takes its size from it.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>

#include "bench/short_run.h"

class AppSupervisor;
class DCircle;
class DLine;
class DwgStream;
class ModelRegistries;
class VexaDoc;
class VPt;
class XBlock;

inline constexpr int BenchmarkRowLength = 500;
// BENCH_OBJECTS, or the default; a value that is not a whole number of at
// least two rows ends the program with a message.
int BenchmarkObjects();
inline const int BenchmarkObjectCount = BenchmarkObjects();

void FillBenchmarkDrawing(XBlock& top);
// The drawing's objects at the grid point at: a slanted line of 0.5 mm and a
// whole circle of radius 0.25 mm.
std::unique_ptr<DLine> MakeBenchmarkLine(const VPt& at);
std::unique_ptr<DCircle> MakeBenchmarkCircle(const VPt& at);

// The argument with which the benchmark program opens one drawing file in
// the native format and prints the seconds that took (see bench_main).
inline constexpr const char* OpenOnceArgument = "--open-native-once";
int OpenNativeOnce(const char* path);

class BenchmarkDocument : public benchmark::Fixture {
 public:
  // The file's format: the handler of streamId and the extension.
  BenchmarkDocument(int16_t streamId, const char* extension);
  ~BenchmarkDocument() override;

  void SetUp(benchmark::State&) override;
  void TearDown(benchmark::State&) override;

 protected:
  DwgStream& Stream() const;
  bool Save();
  // The drawing read back, or null unless it is read whole.
  std::unique_ptr<VexaDoc> Open();
  // Saves the drawing, then times opening it again and again.
  void TimeOpening(benchmark::State& state);
  // Saves the drawing, then times opening it once in each of new processes
  // of this program, as a user who starts the program with a drawing.
  void TimeOpeningInFreshProcesses(benchmark::State& state);

  std::unique_ptr<VexaDoc> doc_;
  std::filesystem::path path_;

 private:
  int16_t streamId_;
  const char* extension_;
  std::unique_ptr<ModelRegistries> registries_;
  std::unique_ptr<AppSupervisor> app_;
};
