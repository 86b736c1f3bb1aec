/*
 * Decodes a PNG file into an RGBA pixel buffer for tests. It walks the chunks after the 8-byte
 * signature, takes size and colour type from IHDR and joins all IDAT bodies. It then inflates them
 * with zlib, undoes each row's filter and widens RGB pixels to RGBA with alpha 255. Only bit depth
 * 8, colour types 2 and 6 and non-interlaced images are decoded; anything else gives an empty
 * image. PngImage then offers per-pixel reads and the inked test.
 */
#pragma once
// Reads the pixels of an 8-bit RGB or RGBA PNG (as rsvg-convert writes
// them), for sampling rendered exports.

#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

struct PngImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // 4 bytes per pixel

  struct Rgba {
    int r, g, b, a;
  };
  Rgba At(int x, int y) const {
    // Pixels are row-major, 4 bytes each: pixel (2, 1) in a 10-wide image starts at (1*10+2)*4 =
    // 48.
    const size_t i = (static_cast<size_t>(y) * width + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
  }
  // Painted: opaque enough and not white.
  bool Inked(int x, int y) const {
    const Rgba p = At(x, y);
    // A mid-grey pixel 128,128,128 at alpha 255 sums to 384 < 600 and counts as inked; white sums
    // to 765 and does not.
    return p.a > 100 && (p.r + p.g + p.b) < 600;
  }
};

inline uint32_t PngBigEndian(const uint8_t* p) {
  // PNG stores chunk lengths and header integers most significant byte first.
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

// Empty image (width 0) when the file is no PNG of that kind.
inline PngImage ReadPng(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), {});
  PngImage image;
  if (file.size() < 8) return image;
  std::vector<uint8_t> data;
  int channels = 0;
  // A chunk is a 4-byte length, a 4-byte type, the body and a 4-byte CRC, so it takes 12 bytes
  // plus its length.
  for (size_t at = 8; at + 12 <= file.size();) {
    const uint32_t length = PngBigEndian(&file[at]);
    // A chunk that runs past the end of the file gives an empty image.
    if (at + 12 + length > file.size()) return {};
    const std::string type(reinterpret_cast<const char*>(&file[at + 4]), 4);
    const uint8_t* body = &file[at + 8];
    if (type == "IHDR") {
      image.width = static_cast<int>(PngBigEndian(body));
      image.height = static_cast<int>(PngBigEndian(body + 4));
      // Header byte 8 is the bit depth, byte 9 the colour type (6 RGBA, 2 RGB) and byte 12 the
      // interlace method.
      if (body[8] != 8 || body[12] != 0 || (body[9] != 6 && body[9] != 2)) return {};
      channels = body[9] == 6 ? 4 : 3;
    } else if (type == "IDAT") {
      data.insert(data.end(), body, body + length);
    }
    at += 12 + length;
  }
  if (!channels) return {};
  const size_t stride = static_cast<size_t>(image.width) * channels;
  // Each row starts with one filter-type byte. A 3-pixel RGB row has a stride of 9 and takes 10
  // raw bytes.
  std::vector<uint8_t> raw((stride + 1) * image.height);
  uLongf rawSize = raw.size();
  // The inflated size must equal the expected size exactly; a short or failed inflate gives an
  // empty image.
  if (uncompress(raw.data(), &rawSize, data.data(), data.size()) != Z_OK || rawSize != raw.size()) return {};
  std::vector<uint8_t> previous(stride, 0), line(stride);
  image.rgba.resize(static_cast<size_t>(image.width) * image.height * 4);
  for (int y = 0; y < image.height; ++y) {
    const uint8_t filter = raw[y * (stride + 1)];
    const uint8_t* src = &raw[y * (stride + 1) + 1];
    for (size_t i = 0; i < stride; ++i) {
      // a is the same channel of the pixel to the left, b the byte above and c the byte
      // above-left. Each is 0 outside the image, and previous starts all zero for the first row.
      const int a = i >= size_t(channels) ? line[i - channels] : 0;
      const int b = previous[i];
      const int c = i >= size_t(channels) ? previous[i - channels] : 0;
      int predicted = 0;
      switch (filter) {
        case 1: predicted = a; break;
        case 2: predicted = b; break;
        case 3: predicted = (a + b) / 2; break;
        case 4: {
          const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
          // The Paeth filter picks whichever of a, b, c is nearest to a+b-c, preferring a, then b,
          // on ties.
          predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
          break;
        }
        default: break;
      }
      // The cast to uint8_t makes the sum wrap modulo 256, as PNG filtering requires.
      line[i] = static_cast<uint8_t>(src[i] + predicted);
    }
    for (int x = 0; x < image.width; ++x) {
      uint8_t* out = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
      for (int k = 0; k < 3; ++k) out[k] = line[x * channels + k];
      out[3] = channels == 4 ? line[x * channels + 3] : 255;
    }
    // The decoded row becomes the row above for the next row's filter.
    previous = line;
  }
  return image;
}
