// Saving and opening a block of as many members as the benchmark drawing
// has objects through the block records, and picking the nearest member in
// it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/benchmark_drawing.h"
#include "bench/model_registries.h"
#include "model/catalog/app_supervisor.h"
#include "model/document/drawing.h"
#include "model/obj_file.h"
#include "model/objects/d_block.h"
#include "model/objects/object_descriptors.h"
#include "model/virt_coord_system.h"
#include "model/vpt.h"

namespace {

constexpr int32_t FileVersion = 0x10003;
// Save seeks past this many bytes at the start of the file before writing the block.
constexpr int HeaderSize = 8;
// No drawing class uses this id.
constexpr int16_t DotClassId = 4100;

// The smallest member with a record of its own: the common part and a point.
class Dot : public DObject {
 public:
  Dot() = default;
  explicit Dot(VPt p) : at(p) {}

  // Writes the common part, then x and y; Read must consume them in the same order.
  void Write(DwgFile& file) const override {
    DObject::Write(file);
    file.WriteValue(at.x);
    file.WriteValue(at.y);
  }
  // Always returns 1 after reading, and Load's caller treats 1 as success.
  int Read(DwgFile& file) override {
    DObject::Read(file);
    at.x = file.ReadValue<double>();
    at.y = file.ReadValue<double>();
    return 1;
  }
  // The stored point is transformed by cs before measuring, so FindNearest compares distances in
  // the given coordinate system.
  double Distance(const VirtCoordSystem& cs, const VPt& point) const override {
    return cs.Transform(at).Distance(point);
  }

  VPt at;
};

class DotPD : public DObjectPropDesc {
 public:
  // Records are tagged with DotClassId, and NewObject supplies an empty Dot whose fields Read
  // fills.
  DotPD() : DObjectPropDesc(typeid(Dot), DotClassId, Vexa::String("Dot")) {}
  std::unique_ptr<EObject> NewObject() const override { return std::make_unique<Dot>(); }
};

// A drawing whose root block holds the dots on a grid of 1 mm, and the file
// that the benchmarks write and read.
class BlockFile : public benchmark::Fixture {
 public:
  // The supervisor must hold the block and Dot descriptors and be current before any dot is made
  // or written.
  void SetUp(benchmark::State&) override {
    registries_ = std::make_unique<ModelRegistries>();
    dotPD_ = std::make_unique<DotPD>();
    app_ = std::make_unique<AppSupervisor>();
    app_->Register(DBlockDescriptor());
    app_->Register(dotPD_.get());
    app_->MakeCurrent();
    drawing_ = std::make_unique<Drawing>();
    root_ = std::make_unique<DBlock>(drawing_.get());
    // The same grid layout as the benchmark drawing: i = 501 lands at (1, 1).
    for (int i = 0; i < BenchmarkObjectCount; ++i)
      root_->Add(std::make_unique<Dot>(VPt(i % BenchmarkRowLength, i / BenchmarkRowLength)));
    path_ = std::filesystem::temp_directory_path() / ("vexa-bench-" + std::to_string(getpid()) + ".dft");
  }
  // Objects go before the supervisor, and dotPD_ outlives app_ because app_ holds a raw pointer to
  // it.
  void TearDown(benchmark::State&) override {
    root_.reset();
    drawing_.reset();
    SetCurrentSupervisor(nullptr);
    app_.reset();
    dotPD_.reset();
    registries_.reset();
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
  }

 protected:
  bool Save(const DBlock& block) {
    DwgFile file;
    // Both Create and Open must succeed (Open returns 1 on success), and the save counts only if
    // Close also returns 1.
    if (!file.Create(path_.c_str(), FileVersion) || file.Open(path_.c_str()) != 1) return false;
    Attach(file);
    file.Seek(HeaderSize);
    block.Write(file);
    return file.Close() == 1;
  }
  // Returns 0 when the file does not open, otherwise the block's own Read result.
  int Load(DBlock& block) {
    DwgFile file;
    if (file.Open(path_.c_str()) != 1) return 0;
    Attach(file);
    return block.Read(file);
  }

  std::unique_ptr<Drawing> drawing_;
  std::unique_ptr<DBlock> root_;

 private:
  // Reading and writing both need the descriptor table to map class ids, and the drawing's groups.
  void Attach(DwgFile& file) {
    file.descriptors = &app_->Descriptors();
    file.groups = &drawing_->groups;
  }

  std::unique_ptr<ModelRegistries> registries_;
  std::unique_ptr<DotPD> dotPD_;
  std::unique_ptr<AppSupervisor> app_;
  std::filesystem::path path_;
};

BENCHMARK_DEFINE_F(BlockFile, Save)(benchmark::State& state) {
  for (auto _ : state) {
    if (!Save(*root_)) {
      state.SkipWithError("the block was not saved");
      break;
    }
  }
}

BENCHMARK_DEFINE_F(BlockFile, Open)(benchmark::State& state) {
  if (!Save(*root_)) {
    state.SkipWithError("the block was not saved");
    return;
  }
  for (auto _ : state) {
    // A fresh block each time, so every read starts from an empty block.
    auto block = std::make_unique<DBlock>(drawing_.get());
    if (Load(*block) != 1 || block->Count() != BenchmarkObjectCount) {
      state.SkipWithError("the block was not read whole");
      break;
    }
    // Closing the drawing is not part of opening it.
    state.PauseTiming();
    block.reset();
    state.ResumeTiming();
  }
}

BENCHMARK_DEFINE_F(BlockFile, FindNearest)(benchmark::State& state) {
  VirtCoordSystem cs;
  // A point near the grid centre but off the grid: (250.3, 200.4) for 200 000 objects.
  const VPt point(BenchmarkRowLength / 2 + 0.3, BenchmarkObjectCount / BenchmarkRowLength / 2 + 0.4);
  for (auto _ : state) {
    double distance = 0;
    benchmark::DoNotOptimize(
        root_->FindNearest(cs, point, distance, nullptr, Nesting::Recurse, nullptr, FrozenMembers::Skip));
  }
}

BENCHMARK_REGISTER_F(BlockFile, Save)->Unit(benchmark::kMillisecond);
BENCHMARK_REGISTER_F(BlockFile, Open)->Unit(benchmark::kMillisecond);
BENCHMARK_REGISTER_F(BlockFile, FindNearest)->Unit(benchmark::kMillisecond);

}  // namespace
