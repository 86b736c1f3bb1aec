/*
 * Records drawing calls as EMF records in records_. Each figure method first calls Sync, which
 * compares the DC state with emitted_ and writes records only for what changed. The figure method
 * then writes its record between Begin and End and widens bounds_. Pens, brushes and fonts each
 * alternate between two handle slots: the new object is selected before the old one is deleted.
 * Finish must come last; it appends the end record, builds the header from the counts and sizes
 * gathered, and returns header plus body.
 */
#include "platform/win/gdi/metafile_surface.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/win/codepage.h"
#include "platform/win/gdi/font_instance.h"
#include "platform/win/gdi/metafile_records.h"

namespace gdi {
namespace {

// Or-ed with a stock index in a select record, as in kStock | kNullPen.
constexpr uint32_t kStock = 0x80000000;  // a stock object's index in a select record
// The byte length the logical-font part of a font record is padded to.
constexpr uint32_t kLogFontPanoseSize = 320;
constexpr uint32_t kGraphicsModeCompatible = 1;
constexpr uint32_t kRegionRectangles = 1;
constexpr uint32_t kNullPen = 8;  // the stock object's index

}  // namespace

// The default unit comes from the reference DPI: at 96 dots per inch, one unit is 25.4 / 96 ≈
// 0.2646 mm.
MetafileSurface::MetafileSurface(DeviceCaps reference, const RECT* frame, std::u16string description)
    : caps_(reference), description_(std::move(description)) {
  if (frame) {
    frame_ = *frame;
    hasFrame_ = true;
  }
  if (caps_.logPixelsY > 0) unit_ = 25.4 / caps_.logPixelsY;
  SetUnit(unit_);
}

// Ignores zero, negative, NaN or infinite units. extent_ covers the reference device and, when a
// frame was given, the whole frame in units. A 21000 frame (210 mm) at 0.2646 mm gives 21000 /
// 26.46 + 2 ≈ 795. The 1e8 cap keeps the int conversion in range.
void MetafileSurface::SetUnit(double millimetresPerUnit) {
  if (!(millimetresPerUnit > 0) || !std::isfinite(millimetresPerUnit)) return;
  unit_ = millimetresPerUnit;
  // Drawing code limits its work to the visible box: the whole frame, and
  // at least the reference device.
  int width = caps_.horzRes, height = caps_.vertRes;
  if (hasFrame_) {
    const double perUnit = unit_ * 100;
    width = std::max(width, static_cast<int>(std::min(1e8, (frame_.right - frame_.left) / perUnit + 2)));
    height = std::max(height, static_cast<int>(std::min(1e8, (frame_.bottom - frame_.top) / perUnit + 2)));
  }
  extent_ = {0, 0, width, height};
}

// Writes little-endian, whatever the host's byte order.
void MetafileSurface::Put32(uint32_t v) {
  const unsigned char bytes[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                  static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
  records_.insert(records_.end(), bytes, bytes + 4);
}

void MetafileSurface::PutPoint(POINT p) {
  Put32(static_cast<uint32_t>(p.x));
  Put32(static_cast<uint32_t>(p.y));
}

void MetafileSurface::PutRect(const RECT& r) {
  PutPoint({r.left, r.top});
  PutPoint({r.right, r.bottom});
}

// Writes the type and a zero size, then returns the record's offset for End. Records cannot nest,
// because End measures from this offset to the end of records_.
size_t MetafileSurface::Begin(uint32_t type) {
  const size_t start = records_.size();
  Put32(type);
  Put32(0);
  return start;
}

// Pads the record to 4 bytes, writes its size into the slot Begin left, and counts it for the
// header.
void MetafileSurface::End(size_t start) {
  while (records_.size() % 4) records_.push_back(0);
  const uint32_t size = static_cast<uint32_t>(records_.size() - start);
  std::memcpy(records_.data() + start + 4, &size, 4);
  ++recordCount_;
}

// Writes a 12-byte record: the type, the size and one value.
void MetafileSurface::SetValue(uint32_t type, uint32_t value) {
  const size_t start = Begin(type);
  Put32(value);
  End(start);
}

// Widens an inclusive box. The first call sets the box, so an untouched start value is never mixed
// in.
void MetafileSurface::Bound(int x0, int y0, int x1, int y1) {
  if (!bounded_) {
    bounds_ = {x0, y0, x1, y1};
    bounded_ = true;
    return;
  }
  bounds_.left = std::min(bounds_.left, x0);
  bounds_.top = std::min(bounds_.top, y0);
  bounds_.right = std::max(bounds_.right, x1);
  bounds_.bottom = std::max(bounds_.bottom, y1);
}

void MetafileSurface::Bound(const POINT* points, int count) {
  for (int i = 0; i < count; ++i) Bound(points[i].x, points[i].y, points[i].x, points[i].y);
}

// ---- State ---------------------------------------------------------------

void MetafileSurface::StateChanged(StateItem, const DcState&) {
  // Written lazily, before the next figure that depends on it.
}

// If the same pen already sits in a slot, it is only reselected, and only after FillRegion has put
// the null pen in. Otherwise the pen is created in the other slot and selected, and only then is
// the old one deleted, so the DC never holds a deleted pen. The width is written as a point with y
// 0.
void MetafileSurface::SyncPen(const DcState& state) {
  const Pen& pen = *state.pen;
  if (penSlot_ && pen.style == emitted_.penStyle && pen.width == emitted_.penWidth && pen.color == emitted_.penColor) {
    if (!penSelected_) SetValue(emf::SelectObject, penSlot_);
    penSelected_ = true;
    return;
  }
  // The slot is 1 unless the current pen is in slot 1, so an empty penSlot_ or slot 2 both give 1.
  const uint32_t slot = penSlot_ == emf::kPenSlots[0] ? emf::kPenSlots[1] : emf::kPenSlots[0];
  size_t start = Begin(emf::CreatePen);
  Put32(slot);
  Put32(static_cast<uint32_t>(pen.style));
  PutPoint({pen.width, 0});
  Put32(pen.color & 0xFFFFFF);
  End(start);
  SetValue(emf::SelectObject, slot);
  if (penSlot_) SetValue(emf::DeleteObject, penSlot_);
  penSlot_ = slot;
  penSelected_ = true;
  emitted_.penStyle = pen.style;
  emitted_.penWidth = pen.width;
  emitted_.penColor = pen.color;
}

void MetafileSurface::SyncBrush(UINT style, COLORREF color) {
  // Unlike the pen, the brush has no deselected state, since FillRegion only swaps the pen.
  if (brushSlot_ && style == emitted_.brushStyle && color == emitted_.brushColor) return;
  const uint32_t slot = brushSlot_ == emf::kBrushSlots[0] ? emf::kBrushSlots[1] : emf::kBrushSlots[0];
  size_t start = Begin(emf::CreateBrushIndirect);
  Put32(slot);
  Put32(style);
  Put32(color & 0xFFFFFF);
  Put32(0);  // hatch kind
  End(start);
  SetValue(emf::SelectObject, slot);
  if (brushSlot_) SetValue(emf::DeleteObject, brushSlot_);
  brushSlot_ = slot;
  emitted_.brushStyle = style;
  emitted_.brushColor = color;
}

void MetafileSurface::SyncFont(const LOGFONT& font) {
  // Compares the whole LOGFONT bytewise, so any difference, even past a face name's terminator,
  // writes a new font.
  if (fontSlot_ && std::memcmp(&font, &emitted_.font, sizeof font) == 0) return;
  const uint32_t slot = fontSlot_ == emf::kFontSlots[0] ? emf::kFontSlots[1] : emf::kFontSlots[0];
  size_t start = Begin(emf::ExtCreateFontIndirectW);
  Put32(slot);
  const size_t logFont = records_.size();
  Put32(static_cast<uint32_t>(font.lfHeight));
  Put32(static_cast<uint32_t>(font.lfWidth));
  Put32(static_cast<uint32_t>(font.lfEscapement));
  Put32(static_cast<uint32_t>(font.lfOrientation));
  Put32(static_cast<uint32_t>(font.lfWeight));
  const unsigned char flags[8] = {font.lfItalic,        font.lfUnderline,     font.lfStrikeOut, font.lfCharSet,
                                  font.lfOutPrecision, font.lfClipPrecision, font.lfQuality,   font.lfPitchAndFamily};
  records_.insert(records_.end(), flags, flags + 8);
  const std::u16string face =
      cp1250::ToUtf16(std::string_view(font.lfFaceName, strnlen(font.lfFaceName, LF_FACESIZE)));
  for (size_t i = 0; i < 32; ++i) {
    // At most 31 units are written, and the rest is zeros, so the face is always terminated.
    const char16_t c = i < face.size() && i < 31 ? face[i] : u'\0';
    records_.push_back(static_cast<unsigned char>(c));
    records_.push_back(static_cast<unsigned char>(c >> 8));
  }
  // The rest of the panose form (full name, style, version, ...) stays empty.
  records_.resize(logFont + kLogFontPanoseSize, 0);
  End(start);
  SetValue(emf::SelectObject, slot);
  if (fontSlot_) SetValue(emf::DeleteObject, fontSlot_);
  fontSlot_ = slot;
  emitted_.font = font;
}

void MetafileSurface::SyncClip(const DcState& state) {
  const Region* clip = state.clip.get();
  // Compares the region by pointer, so a different region object writes a new clip record even if
  // its shape is the same.
  if (clip == emitted_.clip && (clip != nullptr) == emitted_.clipped) return;
  size_t start = Begin(emf::ExtSelectClipRgn);
  if (!clip) {
    // A zero data size with RGN_COPY resets clipping to none.
    Put32(0);
    Put32(RGN_COPY);
  } else {
    size_t rects = 0;
    for (const Region::Band& band : clip->Bands()) rects += band.count;
    // The data size: a 32-byte region header plus 16 bytes for each rectangle, as PutRegionData
    // writes them.
    Put32(static_cast<uint32_t>(32 + rects * 16));
    Put32(RGN_COPY);
    PutRegionData(*clip);
  }
  End(start);
  emitted_.clip = clip;
  emitted_.clipped = clip != nullptr;
}

void MetafileSurface::Sync(const DcState& state, Uses uses) {
  // The first Sync writes the values emitted_ starts with, so a player holding other values is
  // brought in line. Later calls then compare against known values.
  if (!emitted_.valid) {
    // The records start from a player's defaults; state them once.
    emitted_.valid = true;
    SetValue(emf::SetBkMode, static_cast<uint32_t>(emitted_.bkMode));
    SetValue(emf::SetBkColor, emitted_.bkColor);
    SetValue(emf::SetTextColor, emitted_.textColor);
    SetValue(emf::SetTextAlign, emitted_.textAlign);
    SetValue(emf::SetPolyFillMode, static_cast<uint32_t>(emitted_.polyFillMode));
  }
  if (state.rop2 != emitted_.rop2) SetValue(emf::SetRop2, static_cast<uint32_t>(emitted_.rop2 = state.rop2));
  if (state.bkMode != emitted_.bkMode) SetValue(emf::SetBkMode, static_cast<uint32_t>(emitted_.bkMode = state.bkMode));
  if (state.bkColor != emitted_.bkColor) SetValue(emf::SetBkColor, (emitted_.bkColor = state.bkColor) & 0xFFFFFF);
  SyncClip(state);
  // Pen, brush, fill mode, font and text settings are written only for figures that use them.
  // Uses::None writes the shared state and the clip alone.
  if (uses == Uses::Pen || uses == Uses::PenAndBrush) SyncPen(state);
  if (uses == Uses::PenAndBrush) {
    SyncBrush(state.brush->style, state.brush->color);
    if (state.polyFillMode != emitted_.polyFillMode)
      SetValue(emf::SetPolyFillMode, static_cast<uint32_t>(emitted_.polyFillMode = state.polyFillMode));
  }
  if (uses == Uses::Text) {
    SyncFont(state.font->Log());
    if (state.textColor != emitted_.textColor)
      SetValue(emf::SetTextColor, (emitted_.textColor = state.textColor) & 0xFFFFFF);
    if (state.textAlign != emitted_.textAlign) SetValue(emf::SetTextAlign, emitted_.textAlign = state.textAlign);
  }
}

// ---- Figures -------------------------------------------------------------

void MetafileSurface::MoveTo(const DcState&, POINT p) {
  // The position is written with the next line that starts from it.
  (void)p;
}

void MetafileSurface::Line(DcState& state, POINT from, POINT to) {
  Sync(state, Uses::Pen);
  // A line that starts where the last one ended needs no MoveToEx, so a connected path becomes a
  // run of LineTo records.
  if (from.x != emitted_.position.x || from.y != emitted_.position.y) {
    size_t start = Begin(emf::MoveToEx);
    PutPoint(from);
    End(start);
  }
  size_t start = Begin(emf::LineTo);
  PutPoint(to);
  End(start);
  emitted_.position = to;
  Bound(from.x, from.y, from.x, from.y);
  Bound(to.x, to.y, to.x, to.y);
}

void MetafileSurface::Polyline(const DcState& state, const POINT* points, int count) {
  if (count < 2) return;
  Sync(state, Uses::Pen);
  // The bounds field's position, 8 bytes past the record start. The box is patched in after the
  // points are written.
  const size_t boundsAt = records_.size() + 8;
  size_t start = Begin(emf::Polyline);
  PutRect({});
  Put32(static_cast<uint32_t>(count));
  for (int i = 0; i < count; ++i) PutPoint(points[i]);
  End(start);
  RECT box{points[0].x, points[0].y, points[0].x, points[0].y};
  for (int i = 1; i < count; ++i) {
    box.left = std::min(box.left, points[i].x);
    box.top = std::min(box.top, points[i].y);
    box.right = std::max(box.right, points[i].x);
    box.bottom = std::max(box.bottom, points[i].y);
  }
  const int32_t fields[4] = {box.left, box.top, box.right, box.bottom};
  for (int i = 0; i < 4; ++i) std::memcpy(records_.data() + boundsAt + 4 * i, &fields[i], 4);
  Bound(box.left, box.top, box.right, box.bottom);
}

void MetafileSurface::Polygon(const DcState& state, const POINT* points, int count) {
  if (count < 2) return;
  Sync(state, Uses::PenAndBrush);
  size_t start = Begin(emf::Polygon);
  RECT box{points[0].x, points[0].y, points[0].x, points[0].y};
  for (int i = 1; i < count; ++i) {
    box.left = std::min(box.left, points[i].x);
    box.top = std::min(box.top, points[i].y);
    box.right = std::max(box.right, points[i].x);
    box.bottom = std::max(box.bottom, points[i].y);
  }
  PutRect(box);
  Put32(static_cast<uint32_t>(count));
  for (int i = 0; i < count; ++i) PutPoint(points[i]);
  End(start);
  Bound(box.left, box.top, box.right, box.bottom);
}

void MetafileSurface::Rectangle(const DcState& state, const RECT& box) {
  Sync(state, Uses::PenAndBrush);
  size_t start = Begin(emf::Rectangle);
  PutRect(box);
  End(start);
  // Right and bottom are excluded from the box, so the drawn pixels end one before them.
  Bound(box.left, box.top, box.right - 1, box.bottom - 1);
}

void MetafileSurface::Ellipse(const DcState& state, const RECT& box) {
  Sync(state, Uses::PenAndBrush);
  size_t start = Begin(emf::Ellipse);
  PutRect(box);
  End(start);
  Bound(box.left, box.top, box.right - 1, box.bottom - 1);
}

void MetafileSurface::Arc(const DcState& state, const RECT& box, POINT startPoint, POINT endPoint) {
  Sync(state, Uses::Pen);
  size_t start = Begin(emf::Arc);
  PutRect(box);
  PutPoint(startPoint);
  PutPoint(endPoint);
  End(start);
  Bound(box.left, box.top, box.right - 1, box.bottom - 1);
}

COLORREF MetafileSurface::SetPixel(const DcState& state, POINT p, COLORREF color) {
  Sync(state, Uses::None);
  size_t start = Begin(emf::SetPixelV);
  PutPoint(p);
  Put32(color & 0xFFFFFF);
  End(start);
  Bound(p.x, p.y, p.x, p.y);
  return color & 0xFFFFFF;
}

// Writes a rectangle region: the 32-byte header (size 32, type 1, rectangle count, byte count,
// bounding box), then one rectangle per span of each band.
void MetafileSurface::PutRegionData(const Region& region) {
  size_t rects = 0;
  for (const Region::Band& band : region.Bands()) rects += band.count;
  Put32(32);
  Put32(kRegionRectangles);
  Put32(static_cast<uint32_t>(rects));
  Put32(static_cast<uint32_t>(rects * 16));
  PutRect(region.Box());
  for (const Region::Band& band : region.Bands()) {
    const Span* spans = region.SpansOf(band);
    for (uint32_t i = 0; i < band.count; ++i) PutRect({spans[i].x0, band.top, spans[i].x1, band.bottom});
  }
}

// A region is written as its rectangles, one polygon each, under the null
// pen: converters and viewers draw polygons, while many pass over region
// records.
void MetafileSurface::FillRegion(const DcState& state, const Region& region, const Brush& brush) {
  // An empty region writes nothing, not even state.
  if (region.IsEmpty()) return;
  Sync(state, Uses::None);
  SyncBrush(brush.style, brush.color);
  // Selects the stock null pen so the polygons get no outline. penSelected_ is cleared so the next
  // pen figure selects its pen again.
  SetValue(emf::SelectObject, kStock | kNullPen);
  penSelected_ = false;
  const RECT box = region.Box();
  uint32_t rects = 0;
  for (const Region::Band& band : region.Bands()) rects += band.count;
  size_t start = Begin(emf::PolyPolygon);
  // Bounds, rectangle count, and then four points per rectangle. A region of two bands with one
  // span each gives counts 2 and 8 and eight points.
  PutRect({box.left, box.top, box.right - 1, box.bottom - 1});
  Put32(rects);
  Put32(rects * 4);
  for (uint32_t i = 0; i < rects; ++i) Put32(4);
  for (const Region::Band& band : region.Bands()) {
    const Span* spans = region.SpansOf(band);
    for (uint32_t i = 0; i < band.count; ++i) {
      PutPoint({spans[i].x0, band.top});
      PutPoint({spans[i].x1, band.top});
      PutPoint({spans[i].x1, band.bottom});
      PutPoint({spans[i].x0, band.bottom});
    }
  }
  End(start);
  Bound(box.left, box.top, box.right - 1, box.bottom - 1);
}

bool MetafileSurface::PatBlt(const DcState& state, const RECT& box, DWORD rop) {
  const RECT r{std::min(box.left, box.right), std::min(box.top, box.bottom), std::max(box.left, box.right),
               std::max(box.top, box.bottom)};
  // The box is normalised first. An empty box succeeds with nothing written.
  if (r.left >= r.right || r.top >= r.bottom) return true;
  switch (rop) {
    case PATCOPY: FillRegion(state, Region::FromRect(r), *state.brush); return true;
    case WHITENESS: FillRegion(state, Region::FromRect(r), Brush(BS_SOLID, RGB(255, 255, 255))); return true;
    case BLACKNESS: FillRegion(state, Region::FromRect(r), Brush(BS_SOLID, 0)); return true;
    // Other raster operations return false and are not recorded here.
    default: return false;
  }
}

void MetafileSurface::Text(const DcState& state, const TextRun& run) {
  Sync(state, Uses::Text);
  const std::u16string text = cp1250::ToUtf16(run.text);
  const uint32_t count = static_cast<uint32_t>(text.size());
  // Distances between the characters: the caller's, or the font's advances.
  offsets_.clear();
  if (!run.dx && count > 0) state.font->Instance().PenOffsets(run.text.data(), static_cast<int>(run.text.size()), state.textExtra, offsets_);
  // 76 is the end of the fixed part: type, size, bounds, graphics mode, two scales, reference
  // point, count, text offset, options, rectangle and distance offset.
  constexpr uint32_t kTextAt = 76;
  // Pads the text to 4 bytes. Three characters take 6 bytes, rounded to 8, so the distances start
  // at 84.
  const uint32_t textBytes = (count * 2 + 3) / 4 * 4;
  size_t start = Begin(emf::ExtTextOutW);
  // An empty bounds box. Bound below records only the origin.
  PutRect({0, 0, -1, -1});
  Put32(kGraphicsModeCompatible);
  Put32(0);  // x scale
  Put32(0);  // y scale
  PutPoint(run.origin);
  Put32(count);
  Put32(kTextAt);
  Put32(run.options);
  PutRect(run.options ? run.rect : RECT{0, 0, -1, -1});
  Put32(kTextAt + textBytes);
  for (char16_t c : text) {
    records_.push_back(static_cast<unsigned char>(c));
    records_.push_back(static_cast<unsigned char>(c >> 8));
  }
  while ((records_.size() - start) % 4) records_.push_back(0);
  for (uint32_t i = 0; i < count; ++i) {
    // Without caller distances, each is the difference between the next character's offset and
    // this one's. A character with no following offset gets 0.
    const int dx = run.dx ? run.dx[i] : (i + 1 < offsets_.size() ? offsets_[i + 1] - offsets_[i] : 0);
    Put32(static_cast<uint32_t>(dx));
  }
  End(start);
  Bound(run.origin.x, run.origin.y, run.origin.x, run.origin.y);
}

// ---- The file ------------------------------------------------------------

void MetafileSurface::Comment(const unsigned char* data, uint32_t size) {
  // The data length, then the data, padded to 4 bytes by End.
  size_t start = Begin(emf::GdiComment);
  Put32(size);
  records_.insert(records_.end(), data, data + size);
  End(start);
}

std::vector<unsigned char> MetafileSurface::Finish() {
  // The end record: no palette entries, a palette offset of 16, and its own size, 20, repeated as
  // its last field.
  size_t start = Begin(emf::Eof);
  Put32(0);
  Put32(16);
  Put32(20);
  End(start);

  // Nothing drawn gives an empty bounds box, with right and bottom below left and top.
  const RECT bounds = bounded_ ? bounds_ : RECT{0, 0, -1, -1};
  RECT frame = frame_;
  // Without a given frame, the inclusive bounds are converted to hundredths of a millimetre. At
  // 0.2646 mm a unit, a bound of 100 becomes 2646.
  if (!hasFrame_) {
    const double perUnit = unit_ * 100;
    frame = bounded_ ? RECT{static_cast<LONG>(bounds.left * perUnit), static_cast<LONG>(bounds.top * perUnit),
                            static_cast<LONG>(bounds.right * perUnit), static_cast<LONG>(bounds.bottom * perUnit)}
                     : RECT{0, 0, 0, 0};
  }
  const uint32_t descriptionBytes = static_cast<uint32_t>(description_.size() * 2);
  // The fixed header, then the UTF-16 description padded to 4 bytes.
  const uint32_t headerSize = emf::kHeaderSize + (descriptionBytes + 3) / 4 * 4;
  const int deviceWidth = std::max(caps_.horzRes, 1), deviceHeight = std::max(caps_.vertRes, 1);
  // Device pixels times millimetres per pixel: 1920 × 0.2646 ≈ 508 mm.
  const int mmWidth = std::max(1, static_cast<int>(std::lround(deviceWidth * unit_)));
  const int mmHeight = std::max(1, static_cast<int>(std::lround(deviceHeight * unit_)));

  std::vector<unsigned char> body;
  // The body is moved out, so Put32 writes the header into the empty records_, and the two are
  // joined after.
  body.swap(records_);
  records_.reserve(headerSize);
  Put32(emf::Header);
  Put32(headerSize);
  PutRect(bounds);
  PutRect(frame);
  Put32(emf::kSignature);
  Put32(0x00010000);
  Put32(static_cast<uint32_t>(headerSize + body.size()));
  // The record count includes the header, which End never counted.
  Put32(recordCount_ + 1);
  Put32(emf::kHandleCount);  // the 16-bit handle count and the reserved 16 bits
  Put32(static_cast<uint32_t>(description_.size()));
  // The description starts right after the fixed header, or has offset 0 when it is empty.
  Put32(description_.empty() ? 0 : emf::kHeaderSize);
  Put32(0);  // palette entries
  PutPoint({deviceWidth, deviceHeight});
  PutPoint({mmWidth, mmHeight});
  Put32(0);  // pixel format size
  Put32(0);  // pixel format offset
  Put32(0);  // no OpenGL records
  // The same physical size in micrometres.
  PutPoint({mmWidth * 1000, mmHeight * 1000});
  for (char16_t c : description_) {
    records_.push_back(static_cast<unsigned char>(c));
    records_.push_back(static_cast<unsigned char>(c >> 8));
  }
  while (records_.size() % 4) records_.push_back(0);
  std::vector<unsigned char> file;
  // records_ is left empty, so the surface holds no bytes after Finish.
  file.swap(records_);
  file.insert(file.end(), body.begin(), body.end());
  return file;
}

}  // namespace gdi
