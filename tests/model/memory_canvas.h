#pragma once
// A small white bitmap in a memory DC, for tests that read back pixels.

#include <vector>

#include "platform/owl/dc.h"

class MemoryCanvas {
 public:
  MemoryCanvas(int width, int height) : width_(width), height_(height), bitmap_(reference_, width, height), dc_(bitmap_) {
    dc_.PatBlt(owl::TRect(0, 0, width, height), WHITENESS);
  }

  owl::TDC& Dc() { return dc_; }
  owl::TColor At(int x, int y) const { return dc_.GetPixel(owl::TPoint(x, y)); }
  // Every pixel a colour of its own, so that any change shows.
  void FillWithPattern() {
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) dc_.SetPixel(owl::TPoint(x, y), owl::TColor(x * 37 + y, y * 53, x ^ y));
  }
  std::vector<owl::TColor> Pixels() const {
    std::vector<owl::TColor> all;
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) all.push_back(At(x, y));
    return all;
  }

 private:
  int width_;
  int height_;
  owl::TMemoryDC reference_;
  owl::TBitmap bitmap_;
  owl::TMemoryDC dc_;
};
