#include "annotation/boundary/node_cells.h"

namespace {

uint64_t Mix(int64_t cx, int64_t cy) {
  uint64_t h = static_cast<uint64_t>(cx) * 0x9E3779B97F4A7C15ULL ^ static_cast<uint64_t>(cy);
  h ^= h >> 31;
  h *= 0xBF58476D1CE4E5B9ULL;
  h ^= h >> 29;
  return h;
}

}  // namespace

size_t NodeCells::Slot(int64_t cx, int64_t cy) const {
  const size_t mask = entries_.size() - 1;
  size_t slot = Mix(cx, cy) & mask;
  while (entries_[slot].head >= 0 && (entries_[slot].cx != cx || entries_[slot].cy != cy)) slot = (slot + 1) & mask;
  return slot;
}

int NodeCells::Find(int64_t cx, int64_t cy) const {
  if (entries_.empty()) return -1;
  return entries_[Slot(cx, cy)].head;
}

int NodeCells::Push(int64_t cx, int64_t cy, int node) {
  if (2 * (used_ + 1) > entries_.size()) Grow();
  Entry& entry = entries_[Slot(cx, cy)];
  const int previous = entry.head;
  if (previous < 0) {
    entry.cx = cx;
    entry.cy = cy;
    ++used_;
  }
  entry.head = node;
  return previous;
}

void NodeCells::Grow() {
  std::vector<Entry> old;
  old.swap(entries_);
  entries_.assign(old.empty() ? 1024 : 2 * old.size(), Entry{});
  for (const Entry& e : old)
    if (e.head >= 0) entries_[Slot(e.cx, e.cy)] = e;
}

void NodeCells::Reserve(size_t n) {
  size_t size = 1024;
  while (size < 2 * n) size *= 2;
  if (size > entries_.size() && used_ == 0) entries_.assign(size, Entry{});
}
