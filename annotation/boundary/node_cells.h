#pragma once
// The nodes of the boundary graph by their 1e-6 cell: an open-addressing
// table from a cell to the last node added in it (the others chain from
// it), kept flat so that looking up a cell and its neighbours stays in the
// cache.

#include <cstddef>
#include <cstdint>
#include <vector>

class NodeCells {
 public:
  // Room for about n cells without growing.
  void Reserve(size_t n);
  // The head node of the cell, or -1.
  int Find(int64_t cx, int64_t cy) const;
  // Makes node the cell's head; returns the previous head, or -1.
  int Push(int64_t cx, int64_t cy, int node);

 private:
  struct Entry {
    int64_t cx = 0;
    int64_t cy = 0;
    int head = -1;  // -1: the entry is free
  };
  size_t Slot(int64_t cx, int64_t cy) const;
  void Grow();

  std::vector<Entry> entries_;
  size_t used_ = 0;
};
