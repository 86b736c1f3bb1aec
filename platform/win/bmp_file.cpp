/*
 * Serializes a bitmap into the bytes of a .bmp file: a 14-byte file header, a 40-byte info header,
 * then 24-bit pixel rows written bottom-up, each padded with zeros to a multiple of 4 bytes. Put16
 * and Put32 write every multi-byte field little-endian. The total size is checked against the
 * 32-bit size field before anything is written.
 */
#include "platform/win/bmp_file.h"

#include <cstdint>

#include "platform/win/gdi/objects.h"

namespace {

constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr int32_t kPixelsPerMetre = 3780;

// Low byte first, as the file format stores its numbers.
void Put16(std::vector<unsigned char>& out, uint16_t v) {
  out.push_back(static_cast<unsigned char>(v));
  out.push_back(static_cast<unsigned char>(v >> 8));
}

void Put32(std::vector<unsigned char>& out, uint32_t v) {
  Put16(out, static_cast<uint16_t>(v));
  Put16(out, static_cast<uint16_t>(v >> 16));
}

}  // namespace

std::vector<unsigned char> BitmapFileBytes(HBITMAP handle) {
  if (!handle || gdi::KindOf(handle) != gdi::Kind::Bitmap) return {};
  const gdi::PixelBuffer pixels = static_cast<gdi::Bitmap*>(handle)->Pixels();
  // Each row rounds 3 bytes per pixel up to 4: width 5 gives 15, padded to 16. The sum is taken in
  // 64 bits so large sizes cannot wrap.
  const uint64_t rowBytes = (uint64_t{static_cast<uint32_t>(pixels.width)} * 3 + 3) / 4 * 4;
  const uint64_t imageBytes = rowBytes * static_cast<uint32_t>(pixels.height);
  const uint64_t fileBytes = kFileHeaderSize + kInfoHeaderSize + imageBytes;
  // A file whose size does not fit the 32-bit header field gives the same empty result as a
  // non-bitmap handle.
  if (fileBytes > UINT32_MAX) return {};

  std::vector<unsigned char> out;
  out.reserve(static_cast<size_t>(fileBytes));
  out.push_back('B');
  out.push_back('M');
  Put32(out, static_cast<uint32_t>(fileBytes));
  Put32(out, 0);  // reserved
  Put32(out, kFileHeaderSize + kInfoHeaderSize);
  Put32(out, kInfoHeaderSize);
  Put32(out, static_cast<uint32_t>(pixels.width));
  Put32(out, static_cast<uint32_t>(pixels.height));  // positive: bottom-up
  Put16(out, 1);                                     // planes
  Put16(out, 24);
  Put32(out, BI_RGB);
  Put32(out, static_cast<uint32_t>(imageBytes));
  Put32(out, kPixelsPerMetre);
  Put32(out, kPixelsPerMetre);
  Put32(out, 0);  // colours used
  Put32(out, 0);  // colours important
  // Walking from the last row first gives the bottom-up order that the positive height declares.
  for (int y = pixels.height - 1; y >= 0; --y) {
    const uint32_t* row = pixels.Row(y);
    const size_t start = out.size();
    for (int x = 0; x < pixels.width; ++x) {
      const uint32_t p = row[x];  // 0x..RRGGBB
      // Writing the low byte first puts blue, green and red in the order 24-bit rows store them.
      out.push_back(static_cast<unsigned char>(p));
      out.push_back(static_cast<unsigned char>(p >> 8));
      out.push_back(static_cast<unsigned char>(p >> 16));
    }
    // Pads the row with zeros up to rowBytes; width 5 adds one zero byte.
    out.resize(start + static_cast<size_t>(rowBytes), 0);
  }
  return out;
}
