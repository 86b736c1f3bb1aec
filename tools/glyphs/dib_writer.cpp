/*
 * Serialises Qt images into Windows bitmap, icon and cursor files as little-endian byte vectors
 * built by ByteWriter, and writes them to disk. Each format writes its headers first, then pixel
 * rows bottom-up, every row padded to four bytes counted from that row's start. The 4-bit bitmap
 * throws on any pixel outside the palette; icons and cursors append a one-bit transparency mask
 * after their colour data.
 */
#include "dib_writer.h"

#include <fstream>
#include <stdexcept>

namespace glyphs {
namespace {

constexpr int kFileHeaderSize = 14;
constexpr int kInfoHeaderSize = 40;
constexpr int kPixelsPerMetre = 3780;  // 96 dpi

class ByteWriter {
 public:
  void U8(uint32_t v) { bytes_.push_back(static_cast<uint8_t>(v & 0xFF)); }
  void U16(uint32_t v) {
    U8(v);
    U8(v >> 8);
  }
  // Little-endian, low half first: U32(0x12345678) writes the bytes 78 56 34 12.
  void U32(uint32_t v) {
    U16(v & 0xFFFF);
    U16(v >> 16);
  }
  void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
  // Padding counts from `from`, the row's first byte, because the headers before it (54 or 118
  // bytes) need not end on a four-byte boundary.
  void Pad(size_t multiple, size_t from) {
    while ((bytes_.size() - from) % multiple != 0) U8(0);
  }
  size_t Size() const { return bytes_.size(); }
  Bytes Take() { return std::move(bytes_); }

 private:
  Bytes bytes_;
};

// Bits per row rounded up to whole 32-bit words: width 5 at 24 bits is 120 bits, which becomes 16
// bytes.
int RowBytes(int width, int bitsPerPixel) { return ((width * bitsPerPixel + 31) / 32) * 4; }

void InfoHeader(ByteWriter& w, int width, int height, int bitsPerPixel, int colours, int imageBytes) {
  w.U32(kInfoHeaderSize);
  w.I32(width);
  // A positive height marks the rows as bottom-up, the order every writer in this file uses.
  w.I32(height);
  w.U16(1);  // planes
  w.U16(bitsPerPixel);
  w.U32(0);  // BI_RGB
  w.U32(imageBytes);
  w.I32(kPixelsPerMetre);
  w.I32(kPixelsPerMetre);
  w.U32(colours);
  w.U32(0);
}

void FileHeader(ByteWriter& w, uint32_t fileSize, uint32_t bitsOffset) {
  w.U8('B');
  w.U8('M');
  w.U32(fileSize);
  w.U16(0);
  w.U16(0);
  w.U32(bitsOffset);
}

void PaletteEntry(ByteWriter& w, QRgb c) {
  w.U8(qBlue(c));
  w.U8(qGreen(c));
  w.U8(qRed(c));
  w.U8(0);
}

int PaletteIndex(QRgb pixel, const Palette16& palette, int x, int y) {
  for (size_t i = 0; i < palette.size(); ++i)
    if (qRgb(qRed(pixel), qGreen(pixel), qBlue(pixel)) == palette[i]) return static_cast<int>(i);
  throw std::runtime_error("pixel (" + std::to_string(x) + "," + std::to_string(y) + ") is not a palette colour");
}

// The 1-bit AND mask of an icon or cursor, bottom-up: 1 where transparent.
void AndMask(ByteWriter& w, const QImage& image) {
  for (int y = image.height() - 1; y >= 0; --y) {
    const size_t row = w.Size();
    uint32_t byte = 0;
    for (int x = 0; x < image.width(); ++x) {
      // Bits fill from the high end, leftmost pixel first, and a full byte is written after every
      // eighth pixel.
      if (qAlpha(image.pixel(x, y)) == 0) byte |= 0x80u >> (x % 8);
      if (x % 8 == 7) {
        w.U8(byte);
        byte = 0;
      }
    }
    // A width that is not a multiple of 8 leaves a partial last byte: width 20 writes three bytes,
    // then Pad makes four.
    if (image.width() % 8 != 0) w.U8(byte);
    w.Pad(4, row);
  }
}

}  // namespace

Bytes Bitmap4(const QImage& image, const Palette16& palette) {
  const int rowBytes = RowBytes(image.width(), 4);
  const int imageBytes = rowBytes * image.height();
  const uint32_t bitsOffset = kFileHeaderSize + kInfoHeaderSize + 16 * 4;
  ByteWriter w;
  FileHeader(w, bitsOffset + imageBytes, bitsOffset);
  InfoHeader(w, image.width(), image.height(), 4, 16, imageBytes);
  for (QRgb c : palette) PaletteEntry(w, c);
  for (int y = image.height() - 1; y >= 0; --y) {
    const size_t row = w.Size();
    for (int x = 0; x < image.width(); x += 2) {
      const int hi = PaletteIndex(image.pixel(x, y), palette, x, y);
      // Two pixels per byte, the left one in the high nibble; with an odd width the last low
      // nibble stays 0.
      const int lo = x + 1 < image.width() ? PaletteIndex(image.pixel(x + 1, y), palette, x + 1, y) : 0;
      w.U8((hi << 4) | lo);
    }
    w.Pad(4, row);
  }
  return w.Take();
}

Bytes Bitmap24(const QImage& image) {
  const int rowBytes = RowBytes(image.width(), 24);
  const int imageBytes = rowBytes * image.height();
  const uint32_t bitsOffset = kFileHeaderSize + kInfoHeaderSize;
  ByteWriter w;
  FileHeader(w, bitsOffset + imageBytes, bitsOffset);
  InfoHeader(w, image.width(), image.height(), 24, 0, imageBytes);
  for (int y = image.height() - 1; y >= 0; --y) {
    const size_t row = w.Size();
    for (int x = 0; x < image.width(); ++x) {
      const QRgb c = image.pixel(x, y);
      w.U8(qBlue(c));
      w.U8(qGreen(c));
      w.U8(qRed(c));
    }
    w.Pad(4, row);
  }
  return w.Take();
}

Bytes Icon(const std::vector<QImage>& images) {
  constexpr int kDirectorySize = 6;
  constexpr int kEntrySize = 16;
  ByteWriter w;
  w.U16(0);
  w.U16(1);  // icon
  w.U16(static_cast<uint32_t>(images.size()));
  // Image data starts after the six-byte header and one 16-byte entry per image, in the order of
  // the entries.
  uint32_t offset = kDirectorySize + kEntrySize * static_cast<uint32_t>(images.size());
  std::vector<uint32_t> sizes;
  for (const QImage& image : images) {
    // Must equal what the second loop writes: header, four bytes per pixel (always whole words)
    // and the padded mask rows.
    const uint32_t bytes = kInfoHeaderSize + image.width() * image.height() * 4 +
                           RowBytes(image.width(), 1) * image.height();
    // The %256 turns a width or height of 256 into 0, which is how icon directories store that
    // size.
    w.U8(image.width() % 256);
    w.U8(image.height() % 256);
    w.U8(0);  // colour count: true colour
    w.U8(0);
    w.U16(1);   // planes
    w.U16(32);  // bits per pixel
    w.U32(bytes);
    w.U32(offset);
    offset += bytes;
  }
  for (const QImage& source : images) {
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    // The height of an icon image counts the colour and the mask rows.
    InfoHeader(w, image.width(), image.height() * 2, 32, 0, image.width() * image.height() * 4);
    for (int y = image.height() - 1; y >= 0; --y)
      for (int x = 0; x < image.width(); ++x) {
        const QRgb c = image.pixel(x, y);
        w.U8(qBlue(c));
        w.U8(qGreen(c));
        w.U8(qRed(c));
        w.U8(qAlpha(c));
      }
    AndMask(w, image);
  }
  return w.Take();
}

Bytes Cursor(const QImage& source, QPoint hotspot) {
  const QImage image = source.convertToFormat(QImage::Format_ARGB32);
  const int maskBytes = RowBytes(image.width(), 1) * image.height();
  // Header, two four-byte palette entries, then the colour bits and the AND mask, both one bit per
  // pixel with the same padded size.
  const uint32_t bytes = kInfoHeaderSize + 2 * 4 + 2 * maskBytes;
  ByteWriter w;
  w.U16(0);
  w.U16(2);  // cursor
  w.U16(1);
  w.U8(image.width() % 256);
  w.U8(image.height() % 256);
  w.U8(2);  // colours
  w.U8(0);
  // In a cursor directory entry the planes and bit-count fields hold the hotspot instead.
  w.U16(hotspot.x());
  w.U16(hotspot.y());
  w.U32(bytes);
  w.U32(6 + 16);
  InfoHeader(w, image.width(), image.height() * 2, 1, 2, maskBytes);
  PaletteEntry(w, qRgb(0, 0, 0));
  PaletteEntry(w, qRgb(255, 255, 255));
  // Colour bits: 1 for white; transparent pixels keep 0 so the screen shows.
  for (int y = image.height() - 1; y >= 0; --y) {
    const size_t row = w.Size();
    uint32_t byte = 0;
    for (int x = 0; x < image.width(); ++x) {
      const QRgb c = image.pixel(x, y);
      if (qAlpha(c) != 0 && qGray(c) >= 128) byte |= 0x80u >> (x % 8);
      if (x % 8 == 7) {
        w.U8(byte);
        byte = 0;
      }
    }
    if (image.width() % 8 != 0) w.U8(byte);
    w.Pad(4, row);
  }
  // Opaque pixels get AND bit 0, so dark ones draw black and light ones white through their colour
  // bit.
  AndMask(w, image);
  return w.Take();
}

void WriteFile(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A failed open leaves the stream failed and the write then does nothing, so this one check
  // covers opening as well as writing.
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace glyphs
