/*
 * Loads a bitmap resource by decoding it with LoadDib, then copying each pixel, converted by
 * gdi::ToPixel and combined with the buffer's alpha bits, into a new bitmap of the same size.
 */
#include "platform/win/dib.h"
#include "platform/win/gdi/objects.h"
#include "platform/win/gdi/pixel_buffer.h"
#include "platform/win/wingdi.h"

HBITMAP LoadBitmap(HINSTANCE module, LPCSTR name) {
  const std::optional<platform::Dib> dib = platform::LoadDib(module, name);
  if (!dib) return nullptr;
  HBITMAP handle = CreateCompatibleBitmap(nullptr, dib->width, dib->height);
  // A failed decode or allocation gives null, and no partial bitmap is returned.
  if (!handle) return nullptr;
  gdi::PixelBuffer pixels = static_cast<gdi::Bitmap*>(handle)->Pixels();
  for (int y = 0; y < dib->height; ++y) {
    uint32_t* row = pixels.Row(y);
    for (int x = 0; x < dib->width; ++x) row[x] = gdi::ToPixel(dib->Pixel(x, y)) | pixels.alpha;
  }
  return handle;
}
