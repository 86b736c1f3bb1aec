// Memory a drawing object takes, as the allocators count it (the object and
// the allocator's own overhead), for the benchmark drawing's kinds of
// object. Objects live in the program's pools (object_pool.h), which count
// the slots they give out; everything else is the C library's count. And
// what the spatial index and the display list of a block of such objects
// add per object, and how much more of the process stays in memory once
// they are made.
#include <benchmark/benchmark.h>

#include <cfloat>
#include <cstdio>
#include <fstream>
#include <memory>

#include "bench/benchmark_drawing.h"
#include "bench/heap_in_use.h"
#include "bench/short_run.h"
#include "model/blocks/x_block.h"
#include "model/objects/d_circle.h"
#include "model/objects/d_line.h"
#include "model/objects/display_list.h"
#include "model/objects/member_index.h"
#include "model/objects/object_pool.h"
#include "model/view/draw_env.h"
#include "model/view/drawing_view.h"
#include "model/virt_coord_system.h"
#include "model/vpt.h"
#include "platform/owl/dc.h"
#include "platform/owl/gdi_objects.h"

namespace {

template <class Object>
std::unique_ptr<Object> MakeObject(int i);

template <>
std::unique_ptr<DLine> MakeObject<DLine>(int i) {
  return MakeBenchmarkLine(VPt(i % BenchmarkRowLength, i / BenchmarkRowLength));
}

template <>
std::unique_ptr<DCircle> MakeObject<DCircle>(int i) {
  return MakeBenchmarkCircle(VPt(i % BenchmarkRowLength, i / BenchmarkRowLength));
}

// The counter bytes_per_object: the heap's growth by a block of the objects,
// divided by their number.
template <class Object>
void ObjectMemory(benchmark::State& state) {
  const int kCount = BenchmarkObjectCount / 2;
  for (auto _ : state) {
    XBlock block;
    const size_t before = HeapInUse();
    for (int i = 0; i < kCount; ++i) block.Add(MakeObject<Object>(i));
    const size_t after = HeapInUse();
    if (!kHeapStatistics) {
      state.SetLabel("no heap statistics in a sanitizer build");
      continue;
    }
    if (after <= before) {
      state.SkipWithError("the heap did not grow");
      break;
    }
    state.counters["bytes_per_object"] = static_cast<double>(after - before) / kCount;
    state.counters["sizeof"] = sizeof(Object);
  }
}

BENCHMARK_TEMPLATE(ObjectMemory, DLine)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(3));
BENCHMARK_TEMPLATE(ObjectMemory, DCircle)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(3));

// The counter bytes_per_object: the heap's growth by the spatial index of
// a block of the objects, built by a search, divided by their number.
template <class Object>
void IndexMemory(benchmark::State& state) {
  const int kCount = BenchmarkObjectCount / 2;
  for (auto _ : state) {
    XBlock block;
    for (int i = 0; i < kCount; ++i) block.Add(MakeObject<Object>(i));
    const size_t before = HeapInUse();
    double distance = 0;
    benchmark::DoNotOptimize(block.FindNearest(VirtCoordSystem(), VPt(1, 1), distance, nullptr, Nesting::Recurse,
                                               nullptr, FrozenMembers::Skip, 1.0));
    const size_t after = HeapInUse();
    if (!kHeapStatistics) {
      state.SetLabel("no heap statistics in a sanitizer build");
      continue;
    }
    state.counters["bytes_per_object"] = static_cast<double>(after - before) / kCount;
    state.counters["sizeof_index"] = sizeof(MemberIndex);
  }
}

BENCHMARK_TEMPLATE(IndexMemory, DLine)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(3));
BENCHMARK_TEMPLATE(IndexMemory, DCircle)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(3));

// The counter bytes_per_object: the heap's growth by the display list of a
// block of the objects, made by drawing the block, divided by their number.
template <class Object>
void DisplayListMemory(benchmark::State& state) {
  const int kCount = BenchmarkObjectCount / 2;
  for (auto _ : state) {
    XBlock block;
    for (int i = 0; i < kCount; ++i) block.Add(MakeObject<Object>(i));
    owl::TMemoryDC reference;
    owl::TBitmap bitmap(reference, 64, 64);
    owl::TMemoryDC dc(bitmap);
    DrawingView view;
    DrawEnv env(&view, &dc, &view.coordSystem, DrawMode::Normal);
    const size_t before = HeapInUse();
    block.Draw(env);
    const size_t after = HeapInUse();
    if (!kHeapStatistics) {
      state.SetLabel("no heap statistics in a sanitizer build");
      continue;
    }
    state.counters["bytes_per_object"] = static_cast<double>(after - before) / kCount;
    state.counters["sizeof_entry"] = DisplayList::EntryBytes;
  }
}

BENCHMARK_TEMPLATE(DisplayListMemory, DLine)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(3));
BENCHMARK_TEMPLATE(DisplayListMemory, DCircle)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(3));

// VmRSS and VmHWM of /proc/self/status, in bytes.
struct Resident {
  size_t now = 0, peak = 0;
};

Resident ReadResident() {
  Resident resident;
  std::FILE* status = std::fopen("/proc/self/status", "r");
  if (!status) return resident;
  char line[256];
  while (std::fgets(line, sizeof line, status)) {
    unsigned long kb = 0;
    if (std::sscanf(line, "VmRSS: %lu kB", &kb) == 1) resident.now = kb << 10;
    if (std::sscanf(line, "VmHWM: %lu kB", &kb) == 1) resident.peak = kb << 10;
  }
  std::fclose(status);
  return resident;
}

// The counters rss_per_object and hwm_per_object: how much more of the
// process is in memory after the first repaint and snap of the benchmark
// drawing than before (its display list and spatial index made), and at
// most while they were made, per object; kept_per_object: what the list and
// the index count. Once, in a process that made nothing large before.
void ResidentAfterRepaintAndSnap(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto block = std::make_unique<XBlock>();
    FillBenchmarkDrawing(*block);
    owl::TMemoryDC reference;
    owl::TBitmap bitmap(reference, 64, 64);
    owl::TMemoryDC dc(bitmap);
    DrawingView view;
    DrawEnv env(&view, &dc, &view.coordSystem, DrawMode::Normal);
    // The peak starts afresh at what is in memory now.
    std::ofstream("/proc/self/clear_refs") << "5";
    const Resident before = ReadResident();
    state.ResumeTiming();
    block->Draw(env);
    double distance = 0;
    benchmark::DoNotOptimize(block->FindNearest(VirtCoordSystem(), VPt(1, 1), distance, nullptr, Nesting::Recurse,
                                                nullptr, FrozenMembers::Skip, 1.0));
    state.PauseTiming();
    const Resident after = ReadResident();
    const MemberIndex* index = block->IndexForArea(VirtCoordSystem(), BoundingBox(), false);
    if (before.now == 0 || after.now == 0 || !index) {
      state.SkipWithError("no resident size in /proc/self/status, or no index built");
      break;
    }
    const double objects = BenchmarkObjectCount;
    state.counters["rss_per_object"] = (static_cast<double>(after.now) - static_cast<double>(before.now)) / objects;
    state.counters["hwm_per_object"] = (static_cast<double>(after.peak) - static_cast<double>(before.now)) / objects;
    state.counters["kept_per_object"] =
        static_cast<double>(index->MemoryBytes() + DisplayList::EntryBytes * BenchmarkObjectCount) / objects;
    block.reset();
    state.ResumeTiming();
  }
}

BENCHMARK(ResidentAfterRepaintAndSnap)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
