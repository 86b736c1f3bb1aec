#pragma once
// Writers of the Windows picture files that the resource compiler embeds:
// 16-colour and true-colour bitmaps, icons and monochrome cursors. Every
// field is written one by one, little-endian.

#include <QImage>
#include <QPoint>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace glyphs {

using Bytes = std::vector<uint8_t>;
using Palette16 = std::array<QRgb, 16>;

// A bitmap file with 4 bits per pixel. Every pixel of `image` must be one of
// the palette's colours.
Bytes Bitmap4(const QImage& image, const Palette16& palette);

// A bitmap file with 24 bits per pixel.
Bytes Bitmap24(const QImage& image);

// An icon file with one 32-bit image per entry of `images` (each at most
// 256 pixels square); pixels with alpha 0 are transparent.
Bytes Icon(const std::vector<QImage>& images);

// A monochrome cursor file: pixels with alpha 0 are transparent, the others
// black or white by their lightness.
Bytes Cursor(const QImage& image, QPoint hotspot);

// Throws std::runtime_error when the file cannot be written.
void WriteFile(const std::string& path, const Bytes& bytes);

}  // namespace glyphs
