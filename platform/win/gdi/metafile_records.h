#pragma once
// Numbers of the public EMF record format that the writer and the player
// share: record types, the header's fixed part and the handle slots the
// writer uses.

#include <cstdint>
#include <vector>

namespace gdi::emf {

enum RecordType : uint32_t {
  Header = 1,
  Polygon = 3,
  Polyline = 4,
  PolyPolygon = 8,
  Eof = 14,
  SetPixelV = 15,
  SetBkMode = 18,
  SetPolyFillMode = 19,
  SetRop2 = 20,
  SetTextAlign = 22,
  SetTextColor = 24,
  SetBkColor = 25,
  MoveToEx = 27,
  SaveDc = 33,
  RestoreDc = 34,
  SelectObject = 37,
  CreatePen = 38,
  CreateBrushIndirect = 39,
  DeleteObject = 40,
  Ellipse = 42,
  Rectangle = 43,
  Arc = 45,
  LineTo = 54,
  GdiComment = 70,
  FillRgn = 71,
  ExtSelectClipRgn = 75,
  ExtCreateFontIndirectW = 82,
  ExtTextOutW = 84,
};

constexpr uint32_t kSignature = 0x464D4520;  // " EMF"
// The header with both extensions (pixel format, micrometres); the
// description follows it.
constexpr uint32_t kHeaderSize = 108;
// Handle 0 stands for the metafile itself.
constexpr uint32_t kPenSlots[2] = {1, 2};
constexpr uint32_t kBrushSlots[2] = {3, 4};
constexpr uint32_t kFontSlots[2] = {5, 6};
constexpr uint32_t kHandleCount = 7;

}  // namespace gdi::emf

struct HENHMETAFILE__;

namespace gdi {
// The bytes of a picture, for the player; null for null.
const std::vector<unsigned char>* MetafileBytes(HENHMETAFILE__* metafile);
}  // namespace gdi
