// Memory a drawing object takes, as the allocators count it (the object and
// the allocator's own overhead), for the benchmark drawing's kinds of
// object. Objects live in the program's pools (object_pool.h), which count
// the slots they give out; everything else is the C library's count.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <memory>

#include "bench/benchmark_drawing.h"
#include "model/blocks/x_block.h"
#include "model/objects/d_circle.h"
#include "model/objects/d_line.h"
#include "model/objects/object_pool.h"
#include "model/vpt.h"

namespace {

// The pools' chunks are in the C library's count; their slots in use take
// their place.
size_t HeapInUse() {
  const struct mallinfo2 info = mallinfo2();
  const Vexa::ObjectPool::Usage pools = Vexa::ObjectPool::CurrentUsage();
  return info.uordblks + info.hblkhd - pools.chunkBytes + pools.slotBytesInUse;
}

template <class Object>
std::unique_ptr<Object> MakeObject(int i);

template <>
std::unique_ptr<DLine> MakeObject<DLine>(int i) {
  const VPt at(i % BenchmarkRowLength, i / BenchmarkRowLength);
  return std::make_unique<DLine>(at, VPt(at.x + 0.5, at.y + 0.5));
}

template <>
std::unique_ptr<DCircle> MakeObject<DCircle>(int i) {
  auto circle = std::make_unique<DCircle>();
  circle->centre = VPt(i % BenchmarkRowLength, i / BenchmarkRowLength);
  circle->radius = 0.25;
  return circle;
}

// The counter bytes_per_object: the heap's growth by a block of the objects,
// divided by their number.
template <class Object>
void ObjectMemory(benchmark::State& state) {
  constexpr int kCount = BenchmarkObjectCount / 2;
  for (auto _ : state) {
    XBlock block;
    const size_t before = HeapInUse();
    for (int i = 0; i < kCount; ++i) block.Add(MakeObject<Object>(i));
    const size_t after = HeapInUse();
    if (after == before) {
      state.SkipWithError("the allocator keeps no statistics (a sanitizer build)");
      break;
    }
    state.counters["bytes_per_object"] = static_cast<double>(after - before) / kCount;
    state.counters["sizeof"] = sizeof(Object);
  }
}

BENCHMARK_TEMPLATE(ObjectMemory, DLine)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_TEMPLATE(ObjectMemory, DCircle)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
