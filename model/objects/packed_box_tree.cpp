#include "model/objects/packed_box_tree.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>

#include "model/objects/build_scratch.h"

namespace {

constexpr int kSizeClasses = 16;
constexpr int kCurveBits = 14;  // per axis; with the size class a 32-bit key

// The bits of v spread to the even positions.
uint32_t Spread(uint32_t v) {
  v &= 0xFFFF;
  v = (v | (v << 8)) & 0x00FF00FF;
  v = (v | (v << 4)) & 0x0F0F0F0F;
  v = (v | (v << 2)) & 0x33333333;
  v = (v | (v << 1)) & 0x55555555;
  return v;
}

// Where v lies from low on, scaled to kCurveBits bits.
uint32_t Cell(double v, double low, double scale) {
  constexpr double top = (1 << kCurveBits) - 1;
  return static_cast<uint32_t>(std::clamp((v - low) * scale, 0.0, top));
}

// The scale of Cell for a field of the span.
double CellScale(double span) {
  constexpr double top = (1 << kCurveBits) - 1;
  return span > 0.0 ? top / span : 0.0;
}

// The size class of a box whose larger side is size, in a field whose
// larger side is whole: 0 for boxes as large as the field, one more for
// each halving, the smallest boxes in the last.
uint32_t SizeClass(double size, double whole) {
  if (!(size > 0.0) || !(whole > 0.0)) return kSizeClasses - 1;
  // The binary exponent of the ratio, read from its bits (a ratio beyond
  // the doubles has the largest).
  const double ratio = whole / size;
  const int halvings = static_cast<int>((std::bit_cast<uint64_t>(ratio) >> 52) & 0x7FF) - 1023;
  return static_cast<uint32_t>(std::clamp(halvings, 0, kSizeClasses - 1));
}

FloatBox UnionOf(const FloatBox* boxes, size_t count) {
  FloatBox all = boxes[0];
  for (size_t i = 1; i < count; ++i) all.Add(boxes[i]);
  return all;
}

// Sorts the keys (the sort key in the high half, an entry's index in the
// low half) by their high half, a digit at a time from the lowest, each
// part of the workers counting and then moving its own share of the keys.
// A digit that all keys share is skipped.
void SortByHighHalf(Vexa::ScratchArray<uint64_t>& keys, Vexa::BuildWorkers& workers) {
  const size_t n = keys.size();
  if (n < 1024) {
    std::sort(keys.begin(), keys.end());
    return;
  }
  constexpr int kDigitBits = 11, kDigits = 3;
  constexpr size_t kBuckets = size_t{1} << kDigitBits;
  const unsigned parts = workers.Parts();
  Vexa::ScratchArray<uint64_t> other(n);
  if (parts == 1) {
    // One pass counts every digit.
    Vexa::ScratchArray<uint32_t> counts(kBuckets * kDigits);
    std::fill(counts.begin(), counts.end(), 0u);
    for (const uint64_t k : keys)
      for (int d = 0; d < kDigits; ++d) ++counts[kBuckets * d + ((k >> (32 + kDigitBits * d)) & (kBuckets - 1))];
    for (int d = 0; d < kDigits; ++d) {
      uint32_t* next = counts.data() + kBuckets * d;
      if (std::find(next, next + kBuckets, static_cast<uint32_t>(n)) != next + kBuckets) continue;
      uint32_t running = 0;
      for (size_t bucket = 0; bucket < kBuckets; ++bucket) running += std::exchange(next[bucket], running);
      const int shift = 32 + kDigitBits * d;
      for (const uint64_t k : keys) other[next[(k >> shift) & (kBuckets - 1)]++] = k;
      keys.swap(other);
    }
    return;
  }
  Vexa::ScratchArray<uint32_t> counts(kBuckets * parts);
  for (int shift = 32; shift < 64; shift += kDigitBits) {
    const auto digit = [shift](uint64_t k) { return static_cast<size_t>(k >> shift) & (kBuckets - 1); };
    workers.Run([&](unsigned part) {
      uint32_t* mine = counts.data() + kBuckets * part;
      std::fill(mine, mine + kBuckets, 0u);
      const auto [begin, end] = workers.Share(part, n);
      for (size_t i = begin; i < end; ++i) ++mine[digit(keys[i])];
    });
    // Each part's keys of a digit follow those of the parts before it.
    uint32_t running = 0;
    bool shared = false;
    for (size_t bucket = 0; bucket < kBuckets; ++bucket) {
      uint32_t inBucket = 0;
      for (unsigned part = 0; part < parts; ++part) {
        const uint32_t count = counts[kBuckets * part + bucket];
        counts[kBuckets * part + bucket] = running;
        running += count;
        inBucket += count;
      }
      shared = shared || inBucket == n;
    }
    if (shared) continue;
    workers.Run([&](unsigned part) {
      uint32_t* next = counts.data() + kBuckets * part;
      const auto [begin, end] = workers.Share(part, n);
      for (size_t i = begin; i < end; ++i) other[next[digit(keys[i])]++] = keys[i];
    });
    keys.swap(other);
  }
}

}  // namespace

PackedBoxTree::PackedBoxTree(const FloatBox* boxes, const uint32_t* payloads, size_t count, const FloatBox& bounds,
                             Vexa::BuildWorkers& workers) {
  if (count == 0) return;
  const size_t n = count;
  const FloatBox field = bounds;
  const double width = static_cast<double>(field.maxX) - field.minX;
  const double height = static_cast<double>(field.maxY) - field.minY;
  const double whole = std::max(width, height);
  const double scaleX = CellScale(width), scaleY = CellScale(height);

  Vexa::ScratchArray<uint64_t> keys(n);
  workers.Run([&](unsigned part) {
    const auto [begin, end] = workers.Share(part, n);
    for (size_t i = begin; i < end; ++i) {
      const FloatBox& b = boxes[i];
      const double w = static_cast<double>(b.maxX) - b.minX, h = static_cast<double>(b.maxY) - b.minY;
      const double cx = (static_cast<double>(b.minX) + b.maxX) * 0.5;
      const double cy = (static_cast<double>(b.minY) + b.maxY) * 0.5;
      const uint32_t curve = Spread(Cell(cx, field.minX, scaleX)) | (Spread(Cell(cy, field.minY, scaleY)) << 1);
      const uint32_t key = (SizeClass(std::max(w, h), whole) << (2 * kCurveBits)) | curve;
      keys[i] = (static_cast<uint64_t>(key) << 32) | i;
    }
  });
  SortByHighHalf(keys, workers);

  // The leaves, each bounding sixteen boxes in the sorted order, and the
  // payloads in the same order.
  size_t levelNodes = (n + Fanout - 1) / Fanout;
  size_t total = 0;
  for (size_t nodes = levelNodes;; nodes = (nodes + Fanout - 1) / Fanout) {
    total += nodes;
    if (nodes == 1) break;
  }
  payloads_.resize(n);
  nodes_.resize(total);
  workers.Run([&](unsigned part) {
    const auto [begin, end] = workers.Share(part, n, Fanout);
    for (size_t first = begin; first < end; first += Fanout) {
      const size_t last = std::min(first + Fanout, end);
      const auto at = static_cast<uint32_t>(keys[first]);
      FloatBox leaf = boxes[at];
      payloads_[first] = payloads ? payloads[at] : at;
      for (size_t i = first + 1; i < last; ++i) {
        const auto index = static_cast<uint32_t>(keys[i]);
        leaf.Add(boxes[index]);
        payloads_[i] = payloads ? payloads[index] : index;
      }
      nodes_[first / Fanout] = leaf;
    }
  });

  // Each level above bounds the one below, sixteen at a time, up to one root.
  levelStarts_.push_back(0);
  size_t start = 0, belowCount = levelNodes;
  while (true) {
    levelStarts_.push_back(static_cast<uint32_t>(start + belowCount));
    if (belowCount == 1) break;
    const size_t above = start + belowCount;
    size_t at = above;
    for (size_t first = 0; first < belowCount; first += Fanout)
      nodes_[at++] = UnionOf(nodes_.data() + start + first, std::min<size_t>(Fanout, belowCount - first));
    start = above;
    belowCount = at - above;
  }
}
