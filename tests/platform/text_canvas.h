#pragma once
// Helpers of the text tests: fonts by face and size, extents, and where
// ink landed on a canvas.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

#include "tests/platform/gdi_canvas.h"

namespace gdi_test {

inline HFONT MakeFont(const char* face, int height, int width = 0, int escapement = 0, bool italic = false) {
  return CreateFont(height, width, escapement, escapement, FW_NORMAL, italic, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0,
                    face);
}

inline SIZE Extent(HDC dc, const std::string& text) {
  SIZE size{};
  EXPECT_TRUE(GetTextExtentPoint32(dc, text.data(), static_cast<int>(text.size()), &size));
  return size;
}

// The box around every pixel that is not the background colour.
inline RECT InkBox(const Canvas& canvas, int width, int height, COLORREF background = RGB(255, 255, 255)) {
  RECT box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (canvas.At(x, y) == background) continue;
      box = {std::min<LONG>(box.left, x), std::min<LONG>(box.top, y), std::max<LONG>(box.right, x + 1),
             std::max<LONG>(box.bottom, y + 1)};
    }
  }
  return box;
}

inline int CountColour(const Canvas& canvas, const RECT& area, COLORREF colour) {
  int count = 0;
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) count += canvas.At(x, y) == colour;
  }
  return count;
}

}  // namespace gdi_test
