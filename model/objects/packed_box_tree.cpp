#include "model/objects/packed_box_tree.h"

#include <algorithm>
#include <cmath>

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

// Where v lies between low and low + span, in kCurveBits bits.
uint32_t Cell(double v, double low, double span) {
  constexpr double top = (1 << kCurveBits) - 1;
  const double t = span > 0.0 ? (v - low) / span * top : 0.0;
  return static_cast<uint32_t>(std::clamp(t, 0.0, top));
}

// The size class of a box whose larger side is size, in a field whose
// larger side is whole: 0 for boxes as large as the field, one more for
// each halving, the smallest boxes in the last.
uint32_t SizeClass(double size, double whole) {
  if (!(size > 0.0) || !(whole > 0.0)) return kSizeClasses - 1;
  const int halvings = std::ilogb(whole / size);
  return static_cast<uint32_t>(std::clamp(halvings, 0, kSizeClasses - 1));
}

// Sorts the keys (the sort key in the high half, an entry's index in the
// low half) by their high half, a byte at a time.
void SortByHighHalf(std::vector<uint64_t>& keys) {
  if (keys.size() < 1024) {
    std::sort(keys.begin(), keys.end());
    return;
  }
  std::vector<uint64_t> other(keys.size());
  for (int shift = 32; shift < 64; shift += 8) {
    size_t counts[257] = {};
    for (uint64_t k : keys) ++counts[((k >> shift) & 0xFF) + 1];
    for (int i = 0; i < 256; ++i) counts[i + 1] += counts[i];
    for (uint64_t k : keys) other[counts[(k >> shift) & 0xFF]++] = k;
    keys.swap(other);
  }
}

FloatBox UnionOf(const FloatBox* boxes, size_t count) {
  FloatBox all = boxes[0];
  for (size_t i = 1; i < count; ++i) all.Add(boxes[i]);
  return all;
}

}  // namespace

PackedBoxTree::PackedBoxTree(const std::vector<Entry>& entries) {
  if (entries.empty()) return;
  const size_t n = entries.size();
  FloatBox field = entries[0].box;
  for (const Entry& e : entries) field.Add(e.box);
  const double width = static_cast<double>(field.maxX) - field.minX;
  const double height = static_cast<double>(field.maxY) - field.minY;
  const double whole = std::max(width, height);

  std::vector<uint64_t> keys(n);
  for (size_t i = 0; i < n; ++i) {
    const FloatBox& b = entries[i].box;
    const double w = static_cast<double>(b.maxX) - b.minX, h = static_cast<double>(b.maxY) - b.minY;
    const double cx = (static_cast<double>(b.minX) + b.maxX) * 0.5, cy = (static_cast<double>(b.minY) + b.maxY) * 0.5;
    const uint32_t curve = Spread(Cell(cx, field.minX, width)) | (Spread(Cell(cy, field.minY, height)) << 1);
    const uint32_t key = (SizeClass(std::max(w, h), whole) << (2 * kCurveBits)) | curve;
    keys[i] = (static_cast<uint64_t>(key) << 32) | i;
  }
  SortByHighHalf(keys);

  payloads_.resize(n);
  std::vector<FloatBox> sorted(n);
  for (size_t i = 0; i < n; ++i) {
    const Entry& e = entries[static_cast<uint32_t>(keys[i])];
    payloads_[i] = e.payload;
    sorted[i] = e.box;
  }
  keys.clear();
  keys.shrink_to_fit();

  // Each level bounds the one below, sixteen at a time, up to one root.
  size_t levelNodes = (n + Fanout - 1) / Fanout;
  size_t total = 0;
  for (size_t count = levelNodes;; count = (count + Fanout - 1) / Fanout) {
    total += count;
    if (count == 1) break;
  }
  nodes_.reserve(total);
  levelStarts_.push_back(0);
  const FloatBox* below = sorted.data();
  size_t belowCount = n;
  while (true) {
    const size_t start = nodes_.size();
    for (size_t first = 0; first < belowCount; first += Fanout)
      nodes_.push_back(UnionOf(below + first, std::min<size_t>(Fanout, belowCount - first)));
    levelStarts_.push_back(static_cast<uint32_t>(nodes_.size()));
    belowCount = nodes_.size() - start;
    if (belowCount == 1) break;
    below = nodes_.data() + start;
  }
}
