// PlayEnhMetaFile: the records of a picture drawn again on any DC, scaled so
// that the picture's frame fills the rectangle given. Every read is bounded
// by its record and every record by the picture, so a damaged picture from
// another program draws what it can and stops.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/win/codepage.h"
#include "platform/win/gdi/metafile_records.h"
#include "platform/win/wingdi_metafile.h"

namespace {

namespace emf = gdi::emf;

// A bounded view of one record's bytes. Reads are little-endian, and any read that would pass the
// end yields 0, so a truncated record decodes as zeros instead of reading beyond it.
class Record {
 public:
  Record(const unsigned char* data, size_t size) : data_(data), size_(size) {}
  // Checks offset first, then compares bytes with what remains, so offset + bytes is never formed
  // and cannot wrap. Size 16, offset 12, bytes 8: 8 <= 4 fails.
  bool Has(size_t offset, size_t bytes) const { return offset <= size_ && bytes <= size_ - offset; }
  uint32_t U32(size_t offset) const {
    if (!Has(offset, 4)) return 0;
    const unsigned char* p = data_ + offset;
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
  }
  int32_t I32(size_t offset) const { return static_cast<int32_t>(U32(offset)); }
  // Does no bounds check, so each caller tests Has or Size before it.
  const unsigned char* At(size_t offset) const { return data_ + offset; }
  size_t Size() const { return size_; }

 private:
  const unsigned char* data_;
  size_t size_;
};

// One playback: Play reads the header, SetUpMapping fixes the scale, Draw replays each record, and
// handles_ owns every object the records create until Play deletes them.
class Player {
 public:
  Player(HDC dc, const RECT& rect) : dc_(dc), rect_(rect) {}

  void Play(const std::vector<unsigned char>& bytes) {
    const Record header(bytes.data(), bytes.size());
    const uint32_t headerSize = header.U32(4);
    // 88 is the end of the millimetre size at offset 80, the last header field SetUpMapping reads.
    if (headerSize < 88 || headerSize > bytes.size()) return;
    SetUpMapping(header);
    // The handle count sits in the low 16 bits at offset 56, and record slots index this table
    // directly.
    handles_.assign(std::min<uint32_t>(header.U32(56) & 0xFFFF, 0xFFFF), nullptr);
    // Restoring to this level at the end undoes every mode, selection and unmatched SaveDc record
    // the picture left behind.
    const int saved = SaveDC(dc_);
    for (size_t at = headerSize; at + 8 <= bytes.size();) {
      const Record record(bytes.data() + at, bytes.size() - at);
      const uint32_t type = record.U32(0);
      const uint32_t size = record.U32(4);
      // A record's size is the only way to find the next record, so a bad size ends playback
      // instead of skipping one record.
      if (size < 8 || size % 4 || size > bytes.size() - at) break;
      if (type == emf::Eof) break;
      // Each record is cut to its own size, so a short record reads zeros, not its neighbour's
      // bytes.
      Draw(type, Record(bytes.data() + at, size));
      at += size;
    }
    // The DC is restored before the loop deletes the objects, so the objects it selected are
    // deselected first.
    RestoreDC(dc_, saved);
    for (HGDIOBJ object : handles_)
      if (object) ::DeleteObject(object);
  }

 private:
  // The frame at 24..39 is in hundredths of a millimetre. The device size at 72 and the millimetre
  // size at 80 convert it to device units. Example: 1000 pixels over 250 mm gives unitX 25, so a
  // frame from 0 to 2500 is 100 units, and a 200-pixel-wide rect gives scaleX 2.
  void SetUpMapping(const Record& header) {
    const RECT frame{header.I32(24), header.I32(28), header.I32(32), header.I32(36)};
    const double deviceX = header.I32(72), deviceY = header.I32(76);
    const double mmX = header.I32(80), mmY = header.I32(84);
    // Hundredths of a millimetre per device unit.
    const double unitX = deviceX > 0 && mmX > 0 ? mmX * 100 / deviceX : 1;
    const double unitY = deviceY > 0 && mmY > 0 ? mmY * 100 / deviceY : 1;
    double x0 = frame.left / unitX, y0 = frame.top / unitY;
    double width = (frame.right - frame.left) / unitX, height = (frame.bottom - frame.top) / unitY;
    // Written as !(x > 0), so NaN also falls back to the bounds at 8..23. The bounds are
    // inclusive, which is why 1 is added.
    if (!(width > 0) || !(height > 0)) {
      x0 = header.I32(8);
      y0 = header.I32(12);
      width = header.I32(16) - x0 + 1;
      height = header.I32(20) - y0 + 1;
    }
    // Keeps the scale finite when both the frame and the bounds are empty.
    if (!(width > 0) || !(height > 0)) width = height = 1;
    scaleX_ = (rect_.right - rect_.left) / width;
    scaleY_ = (rect_.bottom - rect_.top) / height;
    x0_ = x0;
    y0_ = y0;
  }
  // Maps a picture coordinate into rect_, rounding to the nearest pixel. With x0_ 10, scaleX_ 2
  // and left 100, x 15 maps to 110.
  int X(int32_t x) const { return static_cast<int>(std::lround(rect_.left + (x - x0_) * scaleX_)); }
  int Y(int32_t y) const { return static_cast<int>(std::lround(rect_.top + (y - y0_) * scaleY_)); }
  POINT Point(const Record& r, size_t offset) const { return {X(r.I32(offset)), Y(r.I32(offset + 4))}; }
  RECT Box(const Record& r, size_t offset) const {
    return {X(r.I32(offset)), Y(r.I32(offset + 4)), X(r.I32(offset + 8)), Y(r.I32(offset + 12))};
  }
  // Pen widths, font sizes and character distances use the smaller of the two scales.
  int Length(int32_t v) const { return static_cast<int>(std::lround(v * std::min(scaleX_, scaleY_))); }

  // Slot 0 stands for the metafile itself. An object for slot 0 or for an out-of-range slot is
  // deleted at once, and an object that replaces another in a slot frees the old one.
  void Store(uint32_t slot, HGDIOBJ object) {
    if (slot == 0 || slot >= handles_.size()) {
      ::DeleteObject(object);
      return;
    }
    if (handles_[slot]) ::DeleteObject(handles_[slot]);
    handles_[slot] = object;
  }

  // Reads a count and the point pairs after it. If the points do not all fit, the list is left
  // empty, and callers draw nothing.
  void Points(const Record& r, size_t countAt, std::vector<POINT>& points) const {
    const uint32_t count = r.U32(countAt);
    points.clear();
    if (!r.Has(countAt + 4, size_t{count} * 8)) return;
    points.reserve(count);
    for (uint32_t i = 0; i < count; ++i) points.push_back(Point(r, countAt + 4 + 8 * size_t{i}));
  }

  // Each field offset is counted from the record start, so offset 8 is the first field after the
  // type and size.
  void Draw(uint32_t type, const Record& r) {
    switch (type) {
      case emf::SetBkMode: ::SetBkMode(dc_, r.I32(8)); return;
      case emf::SetPolyFillMode: ::SetPolyFillMode(dc_, r.I32(8)); return;
      case emf::SetRop2: ::SetROP2(dc_, r.I32(8)); return;
      case emf::SetTextAlign: ::SetTextAlign(dc_, r.U32(8)); return;
      case emf::SetTextColor: ::SetTextColor(dc_, r.U32(8)); return;
      case emf::SetBkColor: ::SetBkColor(dc_, r.U32(8)); return;
      case emf::SaveDc: ::SaveDC(dc_); return;
      case emf::RestoreDc: ::RestoreDC(dc_, r.I32(8)); return;
      case emf::MoveToEx: ::MoveToEx(dc_, X(r.I32(8)), Y(r.I32(12)), nullptr); return;
      case emf::LineTo: ::LineTo(dc_, X(r.I32(8)), Y(r.I32(12))); return;
      case emf::Polyline:
      case emf::Polygon: {
        // Bounds at 8..23, the count at 24, and the points from 28.
        Points(r, 24, points_);
        if (points_.empty()) return;
        if (type == emf::Polyline) ::Polyline(dc_, points_.data(), static_cast<int>(points_.size()));
        else ::Polygon(dc_, points_.data(), static_cast<int>(points_.size()));
        return;
      }
      // Bounds, then the polygon count at 24, the total point count at 28, a count per polygon
      // from 32, then all the points. Both arrays are checked to fit. The running sum of counts is
      // held to total, so each point read lies in the checked area. Polygons of fewer than two
      // points are not drawn, but their points still advance next.
      case emf::PolyPolygon: {
        const uint32_t polygons = r.U32(24), total = r.U32(28);
        const size_t pointsAt = 32 + size_t{polygons} * 4;
        if (!r.Has(32, size_t{polygons} * 4) || !r.Has(pointsAt, size_t{total} * 8)) return;
        size_t next = pointsAt;
        uint64_t used = 0;
        for (uint32_t i = 0; i < polygons; ++i) {
          const uint32_t count = r.U32(32 + size_t{i} * 4);
          used += count;
          if (used > total) return;
          points_.clear();
          for (uint32_t k = 0; k < count; ++k, next += 8) points_.push_back(Point(r, next));
          if (count >= 2) ::Polygon(dc_, points_.data(), static_cast<int>(count));
        }
        return;
      }
      case emf::Rectangle: {
        const RECT b = Box(r, 8);
        ::Rectangle(dc_, b.left, b.top, b.right, b.bottom);
        return;
      }
      case emf::Ellipse: {
        const RECT b = Box(r, 8);
        ::Ellipse(dc_, b.left, b.top, b.right, b.bottom);
        return;
      }
      case emf::Arc: {
        const RECT b = Box(r, 8);
        const POINT s = Point(r, 24), e = Point(r, 32);
        ::Arc(dc_, b.left, b.top, b.right, b.bottom, s.x, s.y, e.x, e.y);
        return;
      }
      case emf::SetPixelV: ::SetPixel(dc_, X(r.I32(8)), Y(r.I32(12)), r.U32(16)); return;
      case emf::CreatePen: {
        // Slot at 8, style at 12, width as a point at 16 (only x is used), colour at 24. A
        // negative width after scaling becomes 0.
        if (r.Size() < 28) return;
        Store(r.U32(8), ::CreatePen(r.I32(12), std::max(0, Length(r.I32(16))), r.U32(24)));
        return;
      }
      case emf::CreateBrushIndirect: {
        // Slot at 8, style at 12, colour at 16.
        if (r.Size() < 24) return;
        LOGBRUSH brush;
        brush.lbStyle = r.U32(12);
        brush.lbColor = r.U32(16);
        Store(r.U32(8), ::CreateBrushIndirect(&brush));
        return;
      }
      case emf::ExtCreateFontIndirectW: {
        // The slot, then the 92-byte fixed logical font: five 32-bit fields, eight byte fields and
        // a 32-unit face name.
        if (r.Size() < 12 + 92) return;
        LOGFONT font;
        font.lfHeight = Length(r.I32(12));
        font.lfWidth = Length(r.I32(16));
        font.lfEscapement = r.I32(20);
        font.lfOrientation = r.I32(24);
        font.lfWeight = r.I32(28);
        font.lfItalic = *r.At(32);
        font.lfUnderline = *r.At(33);
        font.lfStrikeOut = *r.At(34);
        font.lfCharSet = *r.At(35);
        font.lfPitchAndFamily = *r.At(39);
        std::u16string face;
        // Reads the face as little-endian UTF-16 and stops at the first zero or after 32 units.
        for (size_t i = 0; i < 32; ++i) {
          const char16_t c = static_cast<char16_t>(*r.At(40 + 2 * i) | *r.At(41 + 2 * i) << 8);
          if (!c) break;
          face.push_back(c);
        }
        // The face is narrowed with cp1250::FromUtf16 because the LOGFONT here holds a narrow face
        // name.
        const std::string name = cp1250::FromUtf16(face);
        std::strncpy(font.lfFaceName, name.c_str(), LF_FACESIZE - 1);
        Store(r.U32(8), ::CreateFontIndirect(&font));
        return;
      }
      case emf::SelectObject: {
        const uint32_t slot = r.U32(8);
        // A set high bit marks a stock object, and the low 31 bits give its index. Empty or
        // out-of-range slots are ignored.
        if (slot & 0x80000000) ::SelectObject(dc_, GetStockObject(static_cast<int>(slot & 0x7FFFFFFF)));
        else if (slot < handles_.size() && handles_[slot]) ::SelectObject(dc_, handles_[slot]);
        return;
      }
      case emf::DeleteObject: {
        const uint32_t slot = r.U32(8);
        // The slot is cleared, so Play's final loop does not delete the object again.
        if (slot < handles_.size() && handles_[slot]) {
          ::DeleteObject(handles_[slot]);
          handles_[slot] = nullptr;
        }
        return;
      }
      // The brush slot is at 28. Region data starts at 32, with its rectangle count at 40 and its
      // rectangles from 64, after the 32-byte region header. The rectangles are mapped one by one
      // and joined into one region.
      case emf::FillRgn: {
        const uint32_t slot = r.U32(28);
        const uint32_t count = r.U32(40);
        if (slot >= handles_.size() || !handles_[slot] || !r.Has(64, size_t{count} * 16)) return;
        HRGN region = CreateRectRgn(0, 0, 0, 0);
        for (uint32_t i = 0; i < count; ++i) {
          const RECT b = Box(r, 64 + 16 * size_t{i});
          HRGN part = CreateRectRgn(b.left, b.top, b.right, b.bottom);
          CombineRgn(region, region, part, RGN_OR);
          ::DeleteObject(part);
        }
        ::FillRgn(dc_, region, static_cast<HBRUSH>(handles_[slot]));
        ::DeleteObject(region);
        return;
      }
      case emf::ExtTextOutW: {
        // Reference point at 36, character count at 44, text offset at 48, distance-array offset
        // at 72. Both offsets are counted from the record start.
        const POINT origin = Point(r, 36);
        const uint32_t count = r.U32(44);
        const uint32_t textAt = r.U32(48);
        const uint32_t dxAt = r.U32(72);
        if (!r.Has(textAt, size_t{count} * 2)) return;
        std::u16string text;
        for (uint32_t i = 0; i < count; ++i)
          text.push_back(static_cast<char16_t>(*r.At(textAt + 2 * i) | *r.At(textAt + 2 * i + 1) << 8));
        // The distances go to ExtTextOut only when there is exactly one per byte of converted
        // text. If the conversion changes the count, the text is drawn with its own spacing.
        const std::string cp = cp1250::FromUtf16(text);
        dx_.clear();
        if (dxAt && r.Has(dxAt, size_t{count} * 4))
          for (uint32_t i = 0; i < count; ++i) dx_.push_back(Length(r.I32(dxAt + 4 * size_t{i})));
        ExtTextOut(dc_, origin.x, origin.y, 0, nullptr, cp.c_str(), static_cast<UINT>(cp.size()),
                   dx_.size() == cp.size() && !dx_.empty() ? dx_.data() : nullptr);
        return;
      }
      default: return;  // comments, clipping and records this player does not draw
    }
  }

  HDC dc_;
  RECT rect_;
  // The identity mapping until SetUpMapping runs.
  double scaleX_ = 1, scaleY_ = 1, x0_ = 0, y0_ = 0;
  // Index is the record's slot number. Every non-null entry is owned here and deleted by Play or
  // by a DeleteObject record.
  std::vector<HGDIOBJ> handles_;
  std::vector<POINT> points_;
  std::vector<INT> dx_;
};

}  // namespace

// Returns FALSE only when the DC or rect is null or the handle has no bytes. A damaged picture
// still returns TRUE after drawing its readable part.
BOOL PlayEnhMetaFile(HDC dc, HENHMETAFILE metafile, const RECT* rect) {
  const std::vector<unsigned char>* bytes = gdi::MetafileBytes(metafile);
  if (!dc || !bytes || !rect) return FALSE;
  Player(dc, *rect).Play(*bytes);
  return TRUE;
}
