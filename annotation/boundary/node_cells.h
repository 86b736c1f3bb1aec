#pragma once
// The nodes of the boundary graph by their 1e-6 cell: an open-addressing
// table from a cell to the last node added in it (the others chain from
// it). Entries hold a tag of the cell's hash and the node; the cell itself
// is kept per node. The table stays small and flat, and most cells looked
// up are empty (the neighbours of a new node): a bit per hash value, small
// enough for the cache, answers those first.

#include <cstddef>
#include <cstdint>
#include <vector>

class NodeCells {
 public:
  // Room for about n cells without growing.
  void Reserve(size_t n);
  // The head node of the cell, or -1.
  int Find(int64_t cx, int64_t cy) const;
  // Makes node (the next node number) the cell's head; returns the
  // previous head, or -1.
  int Push(int64_t cx, int64_t cy, int node);

 private:
  struct Entry {
    uint32_t tag = 0;
    int32_t head = -1;  // -1: the entry is free
  };
  struct Cell {
    int64_t cx;
    int64_t cy;
  };
  size_t Slot(int64_t cx, int64_t cy, uint64_t hash) const;
  void Resize(size_t size);
  bool MayHold(uint64_t hash) const { return (filter_[(hash >> 6) & filterMask_] >> (hash & 63)) & 1; }
  void Mark(uint64_t hash) { filter_[(hash >> 6) & filterMask_] |= uint64_t{1} << (hash & 63); }

  std::vector<Entry> entries_;
  std::vector<Cell> cellOf_;  // per node
  size_t used_ = 0;
  std::vector<uint64_t> filter_ = std::vector<uint64_t>(1, 0);
  size_t filterMask_ = 0;
};
