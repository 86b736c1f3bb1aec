#include "model/heap_setup.h"

#include <malloc.h>

namespace Vexa {

namespace {
// Free memory at the top of the heap stays in the process up to this size.
constexpr int kKeptFreeTop = 1 << 30;
// The heap grows by at least this much beyond each request: a large
// drawing's objects come from a few large steps, not thousands of small ones.
constexpr int kGrowthStep = 64 << 20;
}  // namespace

void KeepFreedMemoryForDrawings() {
  // Setting the threshold also stops the library from moving it.
  mallopt(M_TRIM_THRESHOLD, kKeptFreeTop);
  mallopt(M_TOP_PAD, kGrowthStep);
}

}  // namespace Vexa
