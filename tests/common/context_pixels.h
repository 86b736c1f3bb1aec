#pragma once
// Reading back what a test drew or the program showed.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/win/wingdi.h"

// A part of what a device context holds, 0x00RRGGBB, row by row.
inline std::vector<uint32_t> ReadPixels(HDC source, RECT part) {
  const int width = part.right - part.left, height = part.bottom - part.top;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!dib || !bits) return {};
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, dib);
  BitBlt(dc, 0, 0, width, height, source, part.left, part.top, SRCCOPY);
  const auto* pixels = static_cast<const uint32_t*>(bits);
  std::vector<uint32_t> image(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height));
  for (uint32_t& pixel : image) pixel &= 0xFFFFFF;
  SelectObject(dc, previous);
  DeleteDC(dc);
  DeleteObject(dib);
  return image;
}
