/*
 * Decodes bitmap, icon and cursor resources of a module into plain pixel arrays, and hands out
 * icon and cursor handles that point to heap IconImage objects. ResourceBytes finds the raw bytes,
 * and DecodeRows reads the info header, palette and pixel rows. DecodeIconImage adds a cursor's
 * hotspot and merges the colour rows with the alpha bytes or the mask into ARGB. LoadIconImage
 * picks one entry of a group resource and decodes it. LoadIcon and LoadCursor allocate what
 * DestroyIcon and DestroyCursor delete, while standard cursors come from LoadStandardCursor and
 * are never deleted here.
 */
#include "platform/win/dib.h"

#include <cstdlib>
#include <memory>

#include "platform/win/module.h"
#include "platform/win/resource_reader.h"
#include "platform/win/resources.h"
#include "platform/win/standard_cursors.h"

namespace platform {
namespace {

constexpr DWORD kInfoHeaderSize = 40;
constexpr DWORD kUncompressed = 0;   // BI_RGB
constexpr int kMaxSide = 4096;       // larger pictures are no resources of ours
constexpr size_t kGroupEntrySize = 14;

// Rows are padded to whole 32-bit words: width 5 at 4 bits is 20 bits, so (20 + 31) / 32 * 4 = 4
// bytes.
size_t RowBytes(int width, int bitsPerPixel) { return (static_cast<size_t>(width) * bitsPerPixel + 31) / 32 * 4; }

// A missing resource gives an empty span, which the decoders then have to turn away.
std::span<const unsigned char> ResourceBytes(HINSTANCE module, LPCSTR name, LPCSTR type) {
  HRSRC resource = FindResource(module, name, type);
  if (!resource) return {};
  const auto* data = static_cast<const unsigned char*>(LockResource(LoadResource(module, resource)));
  return std::span(data, SizeofResource(module, resource));
}

// The bits of one pixel row, as palette indices or BGR(A) values.
uint32_t RawPixel(std::span<const unsigned char> row, int x, int bitsPerPixel) {
  switch (bitsPerPixel) {
    // The leftmost pixel is in the most significant bit: x = 10 reads byte 1, shifted right by 5.
    case 1: return (row[x / 8] >> (7 - x % 8)) & 1;
    // An even x takes the high nibble of its byte, an odd x the low nibble.
    case 4: return (row[x / 2] >> (x % 2 ? 0 : 4)) & 0xF;
    case 8: return row[x];
    case 24: return row[3 * x] | (row[3 * x + 1] << 8) | (row[3 * x + 2] << 16);
    default:
      // The cast keeps the shift of the fourth byte, the alpha, out of signed int.
      return row[4 * x] | (row[4 * x + 1] << 8) | (row[4 * x + 2] << 16) | (static_cast<uint32_t>(row[4 * x + 3]) << 24);
  }
}

// Blue is in the low byte of the stored value, so the bytes are turned round for RGB.
COLORREF FromBgr(uint32_t bgr) { return RGB((bgr >> 16) & 0xFF, (bgr >> 8) & 0xFF, bgr & 0xFF); }

// Decodes a DIB whose header says `rows` rows hold the colour image (icons
// store twice the height, the mask following the colours). `alpha` receives
// the fourth byte of 32-bit pixels; `rest` the bytes after the colour image.
std::optional<Dib> DecodeRows(std::span<const unsigned char> bytes, bool halfHeight, std::vector<BYTE>* alpha,
                              std::span<const unsigned char>* rest) {
  ByteReader reader(bytes);
  const DWORD headerSize = reader.Dword();
  const auto width = static_cast<int32_t>(reader.Dword());
  auto height = static_cast<int32_t>(reader.Dword());
  reader.Word();  // planes
  const int bitsPerPixel = reader.Word();
  const DWORD compression = reader.Dword();
  reader.Dword();  // image size
  reader.Dword();
  reader.Dword();
  DWORD colours = reader.Dword();
  reader.Dword();
  // Only uncompressed data with at least the 40-byte info header is read; any other form gives
  // nullopt.
  if (!reader.ok() || headerSize < kInfoHeaderSize || compression != kUncompressed) return std::nullopt;
  const bool topDown = height < 0;
  // Negated in 64 bits: the lowest 32-bit height has no 32-bit opposite.
  int64_t rows = std::abs(int64_t{height});
  // An icon header gives twice the colour height, so a 32 by 64 header yields 32 rows.
  if (halfHeight) rows /= 2;
  if (width <= 0 || rows <= 0 || width > kMaxSide || rows > kMaxSide) return std::nullopt;
  height = static_cast<int32_t>(rows);
  if (bitsPerPixel != 1 && bitsPerPixel != 4 && bitsPerPixel != 8 && bitsPerPixel != 24 && bitsPerPixel != 32)
    return std::nullopt;
  // A longer header is passed over, so the colour table starts right after it.
  reader.SkipTo(headerSize);

  Dib dib{width, height, bitsPerPixel, {}, {}};
  if (bitsPerPixel <= 8) {
    // A count of 0, or one above the table's largest size, means the full table: 256 entries at 8
    // bits.
    if (colours == 0 || colours > (1u << bitsPerPixel)) colours = 1u << bitsPerPixel;
    // Each entry is four bytes, blue, green, red and an unused byte, which the mask drops.
    for (DWORD i = 0; i < colours; ++i) dib.palette.push_back(FromBgr(reader.Dword() & 0xFFFFFF));
  }
  const size_t rowBytes = RowBytes(width, bitsPerPixel);
  const auto image = reader.Take(rowBytes * height);
  if (!reader.ok()) return std::nullopt;

  dib.pixels.resize(static_cast<size_t>(width) * height);
  if (alpha) alpha->assign(dib.pixels.size(), 0xFF);
  for (int y = 0; y < height; ++y) {
    // Without a negative height the rows are stored bottom-up, so output row 0 comes from the last
    // stored row.
    const int stored = topDown ? y : height - 1 - y;
    const auto row = image.subspan(rowBytes * stored, rowBytes);
    for (int x = 0; x < width; ++x) {
      const uint32_t raw = RawPixel(row, x, bitsPerPixel);
      COLORREF colour = 0;
      // An index past the end of the palette gives black.
      if (bitsPerPixel <= 8) colour = raw < dib.palette.size() ? dib.palette[raw] : 0;
      else colour = FromBgr(raw & 0xFFFFFF);
      dib.pixels[static_cast<size_t>(y) * width + x] = colour;
      if (alpha && bitsPerPixel == 32) (*alpha)[static_cast<size_t>(y) * width + x] = static_cast<BYTE>(raw >> 24);
    }
  }
  // For an icon, the bytes after the colour rows are its mask.
  if (rest) *rest = bytes.subspan(reader.position());
  return dib;
}

// An icon or cursor image: the colour image, then a 1-bit mask in which 1
// marks a transparent pixel.
std::optional<IconImage> DecodeIconImage(std::span<const unsigned char> bytes, IconKind kind) {
  IconImage image;
  if (kind == IconKind::Cursor) {
    ByteReader reader(bytes);
    image.hotspot.x = reader.Word();
    image.hotspot.y = reader.Word();
    if (!reader.ok()) return std::nullopt;
    // A cursor image starts with its hotspot as two words, ahead of the bitmap header.
    bytes = bytes.subspan(4);
  }
  std::vector<BYTE> alpha;
  std::span<const unsigned char> maskBytes;
  std::optional<Dib> colour = DecodeRows(bytes, true, &alpha, &maskBytes);
  if (!colour) return std::nullopt;
  image.width = colour->width;
  image.height = colour->height;
  const size_t maskRow = RowBytes(image.width, 1);
  // The mask has to cover every row, or the image is refused.
  if (maskBytes.size() < maskRow * image.height) return std::nullopt;
  bool hasAlpha = false;
  if (colour->bitsPerPixel == 32)
    for (BYTE a : alpha) hasAlpha = hasAlpha || a != 0;
  image.argb.resize(colour->pixels.size());
  for (int y = 0; y < image.height; ++y) {
    // Mask rows are always read bottom-up.
    const auto row = maskBytes.subspan(maskRow * (image.height - 1 - y), maskRow);
    for (int x = 0; x < image.width; ++x) {
      const size_t i = static_cast<size_t>(y) * image.width + x;
      const bool transparent = RawPixel(row, x, 1) != 0;
      const COLORREF c = colour->pixels[i];
      const uint32_t a = hasAlpha ? alpha[i] : (transparent ? 0 : 0xFF);
      image.argb[i] = (a << 24) | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
    }
  }
  return image;
}

template <typename Handle>
Handle NewIconHandle(HINSTANCE module, LPCSTR name, IconKind kind) {
  std::optional<IconImage> image = LoadIconImage(module, name, kind);
  // The handle is the address of a heap IconImage, or null when loading fails.
  return image ? reinterpret_cast<Handle>(new IconImage(std::move(*image))) : nullptr;
}

}  // namespace

std::optional<Dib> DecodeDib(std::span<const unsigned char> bytes) { return DecodeRows(bytes, false, nullptr, nullptr); }

std::optional<Dib> LoadDib(HINSTANCE module, LPCSTR name) { return DecodeDib(ResourceBytes(module, name, RT_BITMAP)); }

std::optional<IconImage> LoadIconImage(HINSTANCE module, LPCSTR name, IconKind kind, int size) {
  // After a header of three words, the group holds 14-byte entries, each ending with the id of its
  // image resource.
  const auto group = ResourceBytes(module, name, kind == IconKind::Icon ? RT_GROUP_ICON : RT_GROUP_CURSOR);
  ByteReader reader(group);
  reader.Word();  // reserved
  reader.Word();  // 1 icon, 2 cursor
  const WORD count = reader.Word();
  // The entry whose width is nearest to the size asked for.
  std::optional<WORD> best;
  int bestDistance = 0;
  for (WORD i = 0; i < count && reader.ok(); ++i) {
    ByteReader entry(reader.Take(kGroupEntrySize));
    int width = 0;
    if (kind == IconKind::Icon) {
      width = entry.Byte();
      // An icon entry's width is one byte, and 0 stands for 256.
      if (width == 0) width = 256;
      entry.Skip(11);
    } else {
      width = entry.Word();
      entry.Skip(10);
    }
    const WORD id = entry.Word();
    if (!entry.ok()) break;
    const int distance = std::abs(width - size);
    // The strict comparison keeps the first entry on a tie.
    if (!best || distance < bestDistance) {
      best = id;
      bestDistance = distance;
    }
  }
  if (!best) return std::nullopt;
  return DecodeIconImage(ResourceBytes(module, MAKEINTRESOURCE(*best), kind == IconKind::Icon ? RT_ICON : RT_CURSOR),
                         kind);
}

const IconImage* IconFromHandle(HICON icon) { return reinterpret_cast<const IconImage*>(icon); }
const IconImage* CursorFromHandle(HCURSOR cursor) {
  // A standard cursor is no IconImage, so it yields nullptr.
  return IsStandardCursor(cursor) ? nullptr : reinterpret_cast<const IconImage*>(cursor);
}

}  // namespace platform

HICON LoadIcon(HINSTANCE module, LPCSTR name) {
  return platform::NewIconHandle<HICON>(module, name, platform::IconKind::Icon);
}

BOOL DestroyIcon(HICON icon) {
  if (!icon) return FALSE;
  delete reinterpret_cast<platform::IconImage*>(icon);
  return TRUE;
}

HCURSOR LoadCursor(HINSTANCE module, LPCSTR name) {
  // With no module, the name picks a standard cursor.
  if (!module) return platform::LoadStandardCursor(name);
  return platform::NewIconHandle<HCURSOR>(module, name, platform::IconKind::Cursor);
}

BOOL DestroyCursor(HCURSOR cursor) {
  if (!cursor) return FALSE;
  // Standard cursors belong to no caller, so they are reported as destroyed without being deleted.
  if (platform::IsStandardCursor(cursor)) return TRUE;
  delete reinterpret_cast<platform::IconImage*>(cursor);
  return TRUE;
}
