#pragma once
// A small white bitmap in a memory DC, for tests that read back pixels.

#include "platform/owl/dc.h"

class MemoryCanvas {
 public:
  MemoryCanvas(int width, int height) : bitmap_(reference_, width, height), dc_(bitmap_) {
    dc_.PatBlt(owl::TRect(0, 0, width, height), WHITENESS);
  }

  owl::TDC& Dc() { return dc_; }
  owl::TColor At(int x, int y) const { return dc_.GetPixel(owl::TPoint(x, y)); }

 private:
  owl::TMemoryDC reference_;
  owl::TBitmap bitmap_;
  owl::TMemoryDC dc_;
};
