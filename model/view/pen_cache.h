#pragma once
// The pens of one drawing pass. Objects of one colour, width and style share
// a pen for as long as the pass lasts instead of each creating and deleting
// its own; the drawing is the same, as a pen is nothing but those three.
// A pen that is in use is never given up, so a line drawn inside another
// object's drawing cannot take the pen from under it.

#include <array>

#include "platform/win/windef.h"

class PenCache {
 public:
  PenCache() = default;
  PenCache(const PenCache&) = delete;
  PenCache& operator=(const PenCache&) = delete;
  ~PenCache();

  // A pen of that style, width and colour, to be handed back with Release;
  // null when every kept pen is in use or none can be made.
  HPEN Acquire(int style, int width, COLORREF color);
  void Release(HPEN pen);

 private:
  struct Entry {
    HPEN pen = nullptr;
    int style = 0;
    int width = 0;
    COLORREF color = 0;
    int users = 0;
  };
  // More pens than a drawing's objects usually switch between.
  std::array<Entry, 8> entries_{};
  size_t next_ = 0;  // the entry replaced next, round the array
};
