/*
 * Turns each drawing call and state change a RecordingSurface receives into one line of text,
 * appended through Log, with small helpers that format colours, raster codes, points, boxes and
 * point lists. Nothing is drawn: reads get CLR_INVALID back and every blit reports success, so a
 * test compares only the sequence of recorded lines.
 */
#include "platform/win/gdi/recording_surface.h"

#include <cstdio>
#include <cstring>

namespace gdi {
namespace {

// COLORREF values print as hex with at least six digits, red in the lowest two, so red 255 shows
// as 0x0000FF.
std::string Color(COLORREF c) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%06X", static_cast<unsigned>(c));
  return text;
}

// A 32-bit raster operation code prints as exactly eight hex digits.
std::string Hex32(DWORD v) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(v));
  return text;
}

std::string Point(POINT p) { return std::to_string(p.x) + "," + std::to_string(p.y); }

std::string Box(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

// Points are joined by single spaces, as in "1,2 3,4"; a count of zero or less gives an empty
// string.
std::string Points(const POINT* points, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += (i ? " " : "") + Point(points[i]);
  return text;
}

}  // namespace

void RecordingSurface::StateChanged(StateItem item, const DcState& state) {
  switch (item) {
    case StateItem::Pen:
      return Log("Pen(" + std::to_string(state.pen->style) + "," + std::to_string(state.pen->width) + "," +
                 Color(state.pen->color) + ")");
    case StateItem::Brush:
      return Log("Brush(" + std::to_string(state.brush->style) + "," + Color(state.brush->color) + ")");
    case StateItem::Rop2: return Log("SetROP2(" + std::to_string(state.rop2) + ")");
    case StateItem::BkMode: return Log("SetBkMode(" + std::to_string(state.bkMode) + ")");
    case StateItem::BkColor: return Log("SetBkColor(" + Color(state.bkColor) + ")");
    case StateItem::TextColor: return Log("SetTextColor(" + Color(state.textColor) + ")");
    case StateItem::PolyFillMode: return Log("SetPolyFillMode(" + std::to_string(state.polyFillMode) + ")");
    // The origin is logged as the device position of logical (0,0), so any change of mapping shows
    // up as one value.
    case StateItem::Origin: return Log("Origin(" + Point(state.ToDevice({0, 0})) + ")");
    // Only the clip region's bounding box is logged, so two clip regions with the same box log
    // alike; no clip region logs as "none".
    case StateItem::Clip: return Log("SelectClipRgn(" + (state.clip ? Box(state.clip->Box()) : "none") + ")");
    case StateItem::Saved: return Log("SaveDC()");
    case StateItem::Restored: return Log("RestoreDC()");
  }
}

void RecordingSurface::MoveTo(const DcState&, POINT p) { Log("MoveTo(" + Point(p) + ")"); }

// Only the end point is logged, as for LineTo; from is not recorded.
void RecordingSurface::Line(DcState&, POINT, POINT to) { Log("LineTo(" + Point(to) + ")"); }

void RecordingSurface::Polyline(const DcState&, const POINT* points, int count) {
  Log("Polyline(" + Points(points, count) + ")");
}

void RecordingSurface::Polygon(const DcState&, const POINT* points, int count) {
  Log("Polygon(" + Points(points, count) + ")");
}

void RecordingSurface::Rectangle(const DcState&, const RECT& box) { Log("Rectangle(" + Box(box) + ")"); }

void RecordingSurface::Ellipse(const DcState&, const RECT& box) { Log("Ellipse(" + Box(box) + ")"); }

void RecordingSurface::Arc(const DcState&, const RECT& box, POINT start, POINT end) {
  Log("Arc(" + Box(box) + "," + Point(start) + "," + Point(end) + ")");
}

COLORREF RecordingSurface::SetPixel(const DcState&, POINT p, COLORREF color) {
  Log("SetPixel(" + Point(p) + "," + Color(color) + ")");
  // The colour is reported back as if it had been set exactly, with its top byte cleared.
  return color & 0xFFFFFF;
}

COLORREF RecordingSurface::GetPixel(const DcState&, POINT p) {
  Log("GetPixel(" + Point(p) + ")");
  // Nothing has been drawn, so no pixel can be read back.
  return CLR_INVALID;
}

void RecordingSurface::FillRegion(const DcState&, const Region& region, const Brush& brush) {
  // Only the region's bounding box and the brush colour are logged.
  Log("FillRgn(" + Box(region.Box()) + "," + Color(brush.color) + ")");
}

bool RecordingSurface::PatBlt(const DcState&, const RECT& box, DWORD rop) {
  Log("PatBlt(" + Box(box) + "," + Hex32(rop) + ")");
  return true;
}

// The source surface is not logged.
bool RecordingSurface::Blit(const DcState&, const RECT& to, Surface*, const RECT& from, DWORD rop) {
  Log("Blit(" + Box(to) + "," + Box(from) + "," + Hex32(rop) + ")");
  return true;
}

void RecordingSurface::Text(const DcState& state, const TextRun& run) {
  const LOGFONT& font = state.font->Log();
  // strnlen bounds the face name by LF_FACESIZE, so a name that fills the array without a
  // terminator is still read within it. The text goes between the quotes unchanged.
  std::string call = "TextOut(" + Point(run.origin) + ",\"" + std::string(run.text) + "\"," +
                     std::string(font.lfFaceName, strnlen(font.lfFaceName, LF_FACESIZE)) + "," +
                     std::to_string(font.lfHeight) + "," + std::to_string(font.lfWidth) + "," +
                     std::to_string(font.lfEscapement) + "," + std::to_string(state.textAlign);
  if (run.options & ETO_OPAQUE) call += ",opaque";
  if (run.options & ETO_CLIPPED) call += ",clipped";
  // The rectangle follows whenever any option bit is set, including bits other than the two named
  // ones.
  if (run.options) call += "," + Box(run.rect);
  Log(call + ")");
}

}  // namespace gdi
