#pragma once
// A view of 32-bit pixels (0xAARRGGBB in memory order of a QImage or a DIB)
// that the rasteriser writes into directly.

#include <cstdint>

#include "platform/win/windef.h"

namespace gdi {

struct PixelBuffer {
  uint32_t* top = nullptr;  // first pixel of the first row
  int width = 0;
  int height = 0;
  std::ptrdiff_t stride = 0;  // in pixels; negative for bottom-up DIBs
  uint32_t alpha = 0;         // high byte every written pixel carries
  // The device point of the first pixel. A window's screen holds only the
  // part of its client area that can show, which need not start at (0, 0).
  POINT origin{0, 0};

  // Row(y)[x] is the pixel at device point (x, y), for x and y within Bounds().
  uint32_t* Row(int y) const { return top + (y - origin.y) * stride - origin.x; }
  RECT Bounds() const { return {origin.x, origin.y, origin.x + width, origin.y + height}; }
  bool Contains(int x, int y) const {
    return x >= origin.x && y >= origin.y && x - origin.x < width && y - origin.y < height;
  }
};

// COLORREF 0x00BBGGRR <-> pixel 0x00RRGGBB.
constexpr uint32_t ToPixel(COLORREF c) { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); }
constexpr COLORREF ToColorRef(uint32_t p) { return ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF); }

// A binary raster operation with its pen colour folded in: every R2_ mode is
// dest' = b ^ (dest & x) bit by bit, so one formula serves all sixteen.
class Rop2Op {
 public:
  Rop2Op() = default;
  Rop2Op(int rop2, uint32_t pen, uint32_t alpha) : alpha_(alpha) {
    // Truth-table bit (2*pen + dest) of code rop2-1 gives the result bit.
    const uint32_t table = static_cast<uint32_t>(rop2 - 1) & 0xF;
    auto all = [](uint32_t bit) { return bit ? 0xFFFFFFu : 0u; };
    const uint32_t whenDest0 = (pen & all(table & 4)) | (~pen & all(table & 1));
    const uint32_t whenDest1 = (pen & all(table & 8)) | (~pen & all(table & 2));
    b_ = whenDest0 & 0xFFFFFF;
    x_ = (whenDest0 ^ whenDest1) & 0xFFFFFF;
  }
  uint32_t operator()(uint32_t dest) const { return (b_ ^ (dest & x_)) | alpha_; }

 private:
  uint32_t b_ = 0;
  uint32_t x_ = 0;
  uint32_t alpha_ = 0;
};

// A ternary raster operation (the third byte of a SRCCOPY-style code):
// result bit = table bit (4*pattern + 2*source + dest).
inline uint32_t ApplyRop3(uint8_t table, uint32_t pattern, uint32_t source, uint32_t dest) {
  uint32_t result = 0;
  for (int i = 0; i < 8; ++i) {
    if (!(table & (1 << i))) continue;
    result |= ((i & 4) ? pattern : ~pattern) & ((i & 2) ? source : ~source) & ((i & 1) ? dest : ~dest);
  }
  return result & 0xFFFFFF;
}

}  // namespace gdi
