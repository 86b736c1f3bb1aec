#pragma once
// Device-independent bitmaps, icons and cursors as the module stores them,
// decoded into plain pixels.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/win/windef.h"

// A bitmap resource as a GDI bitmap (32 bits per pixel, rows from the top),
// or null when the module lacks it or holds it in a form DecodeDib refuses.
HBITMAP LoadBitmap(HINSTANCE module, LPCSTR name);

HICON LoadIcon(HINSTANCE module, LPCSTR name);
BOOL DestroyIcon(HICON icon);
HCURSOR LoadCursor(HINSTANCE module, LPCSTR name);
BOOL DestroyCursor(HCURSOR cursor);

namespace platform {

struct Dib {
  int width = 0;
  int height = 0;
  int bitsPerPixel = 0;
  std::vector<COLORREF> palette;  // the colour table of bitmaps up to 8 bits per pixel
  std::vector<COLORREF> pixels;   // row by row from the top
  COLORREF Pixel(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Reads a bitmap resource: an info header, its colour table and the
// uncompressed pixels (1, 4, 8, 24 or 32 bits per pixel). Nullopt for other
// forms and for data that does not hold what the header says.
std::optional<Dib> DecodeDib(std::span<const unsigned char> bytes);
std::optional<Dib> LoadDib(HINSTANCE module, LPCSTR name);

// One image of an icon or cursor, 0xAARRGGBB by pixel, rows from the top.
struct IconImage {
  int width = 0;
  int height = 0;
  POINT hotspot;  // cursors only
  std::vector<uint32_t> argb;
  uint32_t Pixel(int x, int y) const { return argb[static_cast<size_t>(y) * width + x]; }
};

enum class IconKind { Icon, Cursor };

// The image of an icon or cursor group nearest to `size` pixels square.
std::optional<IconImage> LoadIconImage(HINSTANCE module, LPCSTR name, IconKind kind, int size = 32);

const IconImage* IconFromHandle(HICON icon);
const IconImage* CursorFromHandle(HCURSOR cursor);

}  // namespace platform
