// Memory a drawing object takes, as the allocators count it (the object and
// the allocator's own overhead), for the benchmark drawing's kinds of
// object. Objects live in the program's pools (object_pool.h), which count
// the slots they give out; everything else is the C library's count. And
// what the spatial index and the display list of a block of such objects
// add per object.
#include <benchmark/benchmark.h>

#include <cfloat>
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

}  // namespace
