/*
 * Implements the cell table as a hash table with linear probing, keyed by a mixed hash of the cell
 * coordinates. A bit filter is checked before any probe. Push grows the table so it stays at most
 * half full, records the node's cell and replaces the cell's head. Resize rehashes entries through
 * the cells kept per node.
 */
#include "annotation/boundary/node_cells.h"

namespace {

uint64_t Mix(int64_t cx, int64_t cy) {
  uint64_t h = static_cast<uint64_t>(cx) * 0x9E3779B97F4A7C15ULL ^ static_cast<uint64_t>(cy);
  h ^= h >> 31;
  h *= 0xBF58476D1CE4E5B9ULL;
  h ^= h >> 29;
  return h;
}

uint32_t Tag(uint64_t hash) { return static_cast<uint32_t>(hash >> 32); }

}  // namespace

size_t NodeCells::Slot(int64_t cx, int64_t cy, uint64_t hash) const {
  const size_t mask = entries_.size() - 1;
  const uint32_t tag = Tag(hash);
  // Probing ends at a free entry or at one whose tag and stored cell match; the half-full limit
  // guarantees a free entry.
  for (size_t slot = (hash >> 12) & mask;; slot = (slot + 1) & mask) {
    const Entry& e = entries_[slot];
    if (e.head < 0) return slot;
    if (e.tag == tag && cellOf_[e.head].cx == cx && cellOf_[e.head].cy == cy) return slot;
  }
}

int NodeCells::Find(int64_t cx, int64_t cy) const {
  const uint64_t hash = Mix(cx, cy);
  // A clear filter bit means the cell was never pushed, so probing is skipped.
  if (entries_.empty() || !MayHold(hash)) return -1;
  return entries_[Slot(cx, cy, hash)].head;
}

int NodeCells::Push(int64_t cx, int64_t cy, int node) {
  // For example, 512 cells fit in 1024 entries; the 513th doubles the table to 2048.
  if (2 * (used_ + 1) > entries_.size()) Resize(entries_.empty() ? 1024 : 2 * entries_.size());
  if (cellOf_.size() <= static_cast<size_t>(node)) cellOf_.resize(node + 1);
  cellOf_[node] = {cx, cy};
  const uint64_t hash = Mix(cx, cy);
  Mark(hash);
  Entry& entry = entries_[Slot(cx, cy, hash)];
  const int previous = entry.head;
  // Only a new cell uses up a free entry.
  if (previous < 0) ++used_;
  entry = {Tag(hash), node};
  return previous;
}

void NodeCells::Resize(size_t size) {
  std::vector<Entry> old;
  old.swap(entries_);
  entries_.assign(size, Entry{});
  // Eight filter bits per entry: few false hits, an eighth of the table.
  filter_.assign(size / 8, 0);
  filterMask_ = filter_.size() - 1;
  for (const Entry& e : old) {
    if (e.head < 0) continue;
    // Entries hold no cell, so the head node's cell is hashed again.
    const Cell& cell = cellOf_[e.head];
    const uint64_t hash = Mix(cell.cx, cell.cy);
    Mark(hash);
    entries_[Slot(cell.cx, cell.cy, hash)] = e;
  }
}

void NodeCells::Reserve(size_t n) {
  // The smallest power of two, at least 1024, that is at least 2n matches Push's half-full limit.
  size_t size = 1024;
  while (size < 2 * n) size *= 2;
  if (size > entries_.size()) Resize(size);
  cellOf_.reserve(n);
}
