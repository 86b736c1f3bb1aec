/*
 * Implements the drawing calls of wingdi.h on top of gdi::DeviceContext. Each call turns its HDC
 * into a context and returns that call's failure value when there is none. It converts logical
 * coordinates to device ones with the context's DcState::ToDevice and hands the work to the
 * context's Target() surface. State setters write one DcState field and then call Changed with a
 * StateItem, so the surface learns of the change. Selected objects are held through
 * gdi::ObjectRef, and DeleteObject frees an object at once only when its users count is zero.
 */
#include "platform/win/wingdi.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/win/gdi/bitmap_surface.h"
#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/pen_style.h"

using gdi::Bitmap;
using gdi::Brush;
using gdi::DeviceContext;
using gdi::Pen;
using gdi::RegionObject;
using gdi::StateItem;

namespace {

// Larger bitmaps are refused rather than risking an allocation failure.
constexpr int64_t kMaxBitmapPixels = int64_t{1} << 28;

// Every entry point below treats a null result as failure and returns its own failure value
// (FALSE, 0, null or CLR_INVALID).
DeviceContext* Dc(HDC dc) { return gdi::FromHandle(dc); }

// A path in device units. Short ones (frames, arrow heads) stay off the
// heap, as they are drawn per object.
class DevicePath {
 public:
  // Up to 16 points are written into local_; more go to heap_. For example, 20 points resize heap_
  // to 20. A count of zero or less writes nothing and leaves data_ pointing at local_.
  DevicePath(const gdi::DcState& state, const POINT* points, int count) {
    POINT* out = local_.data();
    if (count > static_cast<int>(local_.size())) {
      heap_.resize(static_cast<size_t>(count));
      out = heap_.data();
    }
    for (int i = 0; i < count; ++i) out[i] = state.ToDevice(points[i]);
    data_ = out;
  }
  DevicePath(const DevicePath&) = delete;
  DevicePath& operator=(const DevicePath&) = delete;
  // Copying is deleted because data_ may point into this object's own local_, so a copy would
  // still point at the original's array.
  const POINT* data() const { return data_; }

 private:
  std::array<POINT, 16> local_;
  std::vector<POINT> heap_;
  const POINT* data_ = nullptr;
};

// Unlike FigureBox, this keeps the corners in the order given, so a blit's direction and signed
// size reach the surface unchanged.
RECT ToDevice(const gdi::DcState& state, int left, int top, int right, int bottom) {
  const POINT a = state.ToDevice({left, top}), b = state.ToDevice({right, bottom});
  return {a.x, a.y, b.x, b.y};
}

// The box of a rectangle, ellipse or arc on the device, its corners sorted:
// as in GDI, a box given right to left or bottom to top (a y flip between
// the drawing's units and the device's makes one) draws the figure of the
// sorted box, on every surface alike.
RECT FigureBox(const gdi::DcState& state, int left, int top, int right, int bottom) {
  // Sorting the corners turns, for example, device corners (10, 40, 30, 20) into (10, 20, 30, 40).
  const RECT box = ToDevice(state, left, top, right, bottom);
  return {std::min(box.left, box.right), std::min(box.top, box.bottom), std::max(box.left, box.right),
          std::max(box.top, box.bottom)};
}

}  // namespace

// Stock indices are tried as a pen, then as a font. Any other index yields whatever StockBrush
// returns.
HGDIOBJ GetStockObject(int index) {
  if (Pen* pen = gdi::StockPen(index)) return pen;
  if (gdi::Font* font = gdi::StockFont(index)) return font;
  return gdi::StockBrush(index);
}

HPEN CreatePen(int style, int width, COLORREF color) {
  // A negative width is clamped to 0, and the style first passes through ValidPenStyle.
  return new Pen(gdi::ValidPenStyle(style), std::max(width, 0), color);
}

HPEN CreatePenIndirect(const LOGPEN* logPen) {
  if (!logPen) return nullptr;
  // Only lopnWidth.x is used as the width.
  return CreatePen(static_cast<int>(logPen->lopnStyle), logPen->lopnWidth.x, logPen->lopnColor);
}

HBRUSH CreateSolidBrush(COLORREF color) { return new Brush(BS_SOLID, color); }

HBRUSH CreateBrushIndirect(const LOGBRUSH* logBrush) {
  if (!logBrush) return nullptr;
  // Hatches are drawn as solid fills in their colour.
  return new Brush(logBrush->lbStyle == BS_NULL ? BS_NULL : BS_SOLID, logBrush->lbColor);
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  DeviceContext* context = Dc(dc);
  if (!context || !object) return nullptr;
  const gdi::Kind kind = gdi::KindOf(object);
  gdi::ObjectCore* core = gdi::CoreOf(object, kind);
  // An object already passed to DeleteObject cannot be selected, and the call returns null.
  if (!core || core->deleted) return nullptr;
  gdi::DcState& state = context->State();
  switch (kind) {
    case gdi::Kind::Pen: {
      // The previous pen is read before the assignment replaces the reference the state holds.
      Pen* previous = state.pen.get();
      state.pen = gdi::ObjectRef<Pen>(static_cast<Pen*>(object));
      context->Changed(StateItem::Pen);
      return previous;
    }
    case gdi::Kind::Brush: {
      Brush* previous = state.brush.get();
      state.brush = gdi::ObjectRef<Brush>(static_cast<Brush*>(object));
      context->Changed(StateItem::Brush);
      return previous;
    }
    case gdi::Kind::Font: {
      // Only the state field changes here; unlike pens and brushes, no Changed call is made.
      gdi::Font* previous = state.font.get();
      state.font = gdi::ObjectRef<gdi::Font>(static_cast<gdi::Font*>(object));
      return previous;
    }
    case gdi::Kind::Bitmap: {
      // Bitmaps are held by the surface, not by DcState. The previous bitmap is returned only when
      // the surface accepts the new one; otherwise the result is null.
      Bitmap* previous = context->Target().SelectedBitmap();
      return context->Target().SelectBitmap(static_cast<Bitmap*>(object)) ? previous : nullptr;
    }
    case gdi::Kind::Region:
      // Win32 answers the region kind through the handle.
      return reinterpret_cast<HGDIOBJ>(
          static_cast<intptr_t>(SelectClipRgn(dc, static_cast<RegionObject*>(object))));
    case gdi::Kind::None: break;
  }
  return nullptr;
}

// A second delete of the same object returns FALSE because deleted is already set. Stock objects
// report success but are never marked.
BOOL DeleteObject(HGDIOBJ object) {
  gdi::ObjectCore* core = object ? gdi::CoreOf(object) : nullptr;
  if (!core || core->deleted) return FALSE;
  if (core->IsStock()) return TRUE;
  core->deleted = true;
  // While users is nonzero the object survives, marked deleted, until the last DC lets go of it.
  if (core->users == 0) delete object;
  return TRUE;
}

HDC CreateCompatibleDC(HDC dc) {
  DeviceContext* reference = Dc(dc);
  // Without a reference DC, the new memory surface takes the screen's capabilities.
  const gdi::DeviceCaps caps = reference ? reference->Target().Caps() : gdi::ScreenCaps();
  return gdi::CreateSurfaceDC(std::make_unique<gdi::BitmapSurface>(caps));
}

BOOL DeleteDC(HDC dc) {
  if (!dc) return FALSE;
  delete Dc(dc);
  return TRUE;
}

namespace {

// The product is taken in 64 bits so that large sizes cannot overflow int. The limit is 2^28
// pixels: 16384 x 16384 is accepted, 16385 x 16384 is refused.
Bitmap* NewBitmap(int width, int height, Bitmap::Rows rows) {
  if (width < 0 || height < 0 || int64_t{width} * height > kMaxBitmapPixels) return nullptr;
  // An empty size gives a 1x1 bitmap, as callers of a minimised window expect.
  if (width == 0 || height == 0) width = height = 1;
  return new Bitmap(width, height, rows);
}

}  // namespace

// The dc argument is ignored; the rows are always top-down.
HBITMAP CreateCompatibleBitmap(HDC, int width, int height) {
  return NewBitmap(width, height, Bitmap::Rows::TopDown);
}

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT usage, void** bits, HANDLE, DWORD) {
  // *bits is cleared first so that the caller sees null after any failure.
  if (bits) *bits = nullptr;
  if (!info || usage != DIB_RGB_COLORS) return nullptr;
  const BITMAPINFOHEADER& header = info->bmiHeader;
  if (header.biSize < sizeof(BITMAPINFOHEADER) || header.biBitCount != 32 || header.biCompression != BI_RGB ||
      header.biWidth <= 0 || header.biHeight == 0 || header.biHeight == INT32_MIN) {
    return nullptr;
  }
  // A height of 100 gives 100 bottom-up rows; -100 gives 100 top-down rows.
  const bool bottomUp = header.biHeight > 0;
  Bitmap* bitmap = NewBitmap(header.biWidth, bottomUp ? header.biHeight : -header.biHeight,
                             bottomUp ? Bitmap::Rows::BottomUp : Bitmap::Rows::TopDown);
  if (bitmap && bits) *bits = bitmap->Bits();
  return bitmap;
}

int GetDeviceCaps(HDC dc, int index) {
  DeviceContext* context = Dc(dc);
  if (!context) return 0;
  const gdi::DeviceCaps caps = context->Target().Caps();
  switch (index) {
    case HORZRES: return caps.horzRes;
    case VERTRES: return caps.vertRes;
    case LOGPIXELSX: return caps.logPixelsX;
    case LOGPIXELSY: return caps.logPixelsY;
    case PHYSICALWIDTH: return caps.physicalWidth;
    case PHYSICALHEIGHT: return caps.physicalHeight;
    case PHYSICALOFFSETX: return caps.physicalOffsetX;
    case PHYSICALOFFSETY: return caps.physicalOffsetY;
    // Millimetres, rounded: horzRes * 254 / dpi is in tenths of a millimetre, and +5 then /10
    // rounds. For example, 1920 pixels at 96 dpi gives 487680 / 96 = 5080, and (5080 + 5) / 10 =
    // 508.
    case HORZSIZE: return caps.logPixelsX > 0 ? (caps.horzRes * 254 / caps.logPixelsX + 5) / 10 : 0;
    case VERTSIZE: return caps.logPixelsY > 0 ? (caps.vertRes * 254 / caps.logPixelsY + 5) / 10 : 0;
    default: return 0;
  }
}

int SetStretchBltMode(HDC dc, int mode) {
  DeviceContext* context = Dc(dc);
  // A mode outside BLACKONWHITE..HALFTONE leaves the state unchanged and returns 0, the same as a
  // missing DC.
  if (!context || mode < BLACKONWHITE || mode > HALFTONE) return 0;
  const int previous = context->State().stretchMode;
  context->State().stretchMode = mode;
  return previous;
}

int SaveDC(HDC dc) {
  DeviceContext* context = Dc(dc);
  return context ? context->Save() : 0;
}

BOOL RestoreDC(HDC dc, int savedLevel) {
  DeviceContext* context = Dc(dc);
  // The level's meaning, including negative levels, is left to DeviceContext::Restore.
  return context && context->Restore(savedLevel);
}

namespace {

// Sets one state field, tells the surface, returns the previous value.
template <class T>
T Exchange(HDC dc, T gdi::DcState::*field, T value, StateItem item, T failure) {
  // Changed is called even when the new value equals the old one.
  DeviceContext* context = Dc(dc);
  if (!context) return failure;
  T previous = context->State().*field;
  context->State().*field = value;
  context->Changed(item);
  return previous;
}

template <class T>
T Read(HDC dc, T gdi::DcState::*field, T failure) {
  // Reading does not notify the surface.
  DeviceContext* context = Dc(dc);
  return context ? context->State().*field : failure;
}

}  // namespace

int SetROP2(HDC dc, int rop2) {
  // An out-of-range code returns 0 without touching the DC, so 0 cannot tell a bad code from a
  // missing DC.
  if (rop2 < R2_BLACK || rop2 > R2_WHITE) return 0;
  return Exchange(dc, &gdi::DcState::rop2, rop2, StateItem::Rop2, 0);
}
int GetROP2(HDC dc) { return Read(dc, &gdi::DcState::rop2, 0); }

int SetBkMode(HDC dc, int mode) {
  if (mode != TRANSPARENT && mode != OPAQUE) return 0;
  return Exchange(dc, &gdi::DcState::bkMode, mode, StateItem::BkMode, 0);
}
int GetBkMode(HDC dc) { return Read(dc, &gdi::DcState::bkMode, 0); }

COLORREF SetBkColor(HDC dc, COLORREF color) {
  return Exchange(dc, &gdi::DcState::bkColor, color, StateItem::BkColor, CLR_INVALID);
}
COLORREF GetBkColor(HDC dc) { return Read(dc, &gdi::DcState::bkColor, CLR_INVALID); }

COLORREF SetTextColor(HDC dc, COLORREF color) {
  return Exchange(dc, &gdi::DcState::textColor, color, StateItem::TextColor, CLR_INVALID);
}
COLORREF GetTextColor(HDC dc) { return Read(dc, &gdi::DcState::textColor, CLR_INVALID); }

int SetPolyFillMode(HDC dc, int mode) {
  if (mode != ALTERNATE && mode != WINDING) return 0;
  return Exchange(dc, &gdi::DcState::polyFillMode, mode, StateItem::PolyFillMode, 0);
}
int GetPolyFillMode(HDC dc) { return Read(dc, &gdi::DcState::polyFillMode, 0); }

namespace {

// Both origins report the same StateItem::Origin, and previous may be null.
BOOL SetOrigin(HDC dc, POINT gdi::DcState::*field, int x, int y, LPPOINT previous) {
  DeviceContext* context = Dc(dc);
  if (!context) return FALSE;
  if (previous) *previous = context->State().*field;
  context->State().*field = {x, y};
  context->Changed(StateItem::Origin);
  return TRUE;
}

BOOL GetPoint(HDC dc, POINT gdi::DcState::*field, LPPOINT out) {
  DeviceContext* context = Dc(dc);
  // A null out pointer fails rather than being skipped.
  if (!context || !out) return FALSE;
  *out = context->State().*field;
  return TRUE;
}

}  // namespace

BOOL SetViewportOrgEx(HDC dc, int x, int y, LPPOINT previous) {
  return SetOrigin(dc, &gdi::DcState::viewportOrigin, x, y, previous);
}
BOOL GetViewportOrgEx(HDC dc, LPPOINT origin) { return GetPoint(dc, &gdi::DcState::viewportOrigin, origin); }
BOOL SetWindowOrgEx(HDC dc, int x, int y, LPPOINT previous) {
  return SetOrigin(dc, &gdi::DcState::windowOrigin, x, y, previous);
}
BOOL GetWindowOrgEx(HDC dc, LPPOINT origin) { return GetPoint(dc, &gdi::DcState::windowOrigin, origin); }
BOOL GetCurrentPositionEx(HDC dc, LPPOINT position) { return GetPoint(dc, &gdi::DcState::position, position); }

BOOL MoveToEx(HDC dc, int x, int y, LPPOINT previous) {
  DeviceContext* context = Dc(dc);
  if (!context) return FALSE;
  gdi::DcState& state = context->State();
  if (previous) *previous = state.position;
  state.position = {x, y};
  // Resetting the dash phase makes each MoveToEx start the pen's dash pattern afresh; LineTo does
  // not reset it here.
  state.dashPhase = 0;
  context->Target().MoveTo(state, state.ToDevice(state.position));
  return TRUE;
}

BOOL LineTo(HDC dc, int x, int y) {
  DeviceContext* context = Dc(dc);
  if (!context) return FALSE;
  gdi::DcState& state = context->State();
  const POINT to{x, y};
  // The line runs from the stored logical position. The position advances only after drawing, so
  // the next LineTo starts at this one's end.
  context->Target().Line(state, state.ToDevice(state.position), state.ToDevice(to));
  state.position = to;
  return TRUE;
}

BOOL Polyline(HDC dc, const POINT* points, int count) {
  DeviceContext* context = Dc(dc);
  // Fewer than two points draw nothing and fail; Polygon below keeps the same rule.
  if (!context || !points || count < 2) return FALSE;
  const DevicePath device(context->State(), points, count);
  context->Target().Polyline(context->State(), device.data(), count);
  return TRUE;
}

BOOL Polygon(HDC dc, const POINT* points, int count) {
  DeviceContext* context = Dc(dc);
  if (!context || !points || count < 2) return FALSE;
  const DevicePath device(context->State(), points, count);
  context->Target().Polygon(context->State(), device.data(), count);
  return TRUE;
}

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) {
  DeviceContext* context = Dc(dc);
  if (!context) return FALSE;
  context->Target().Rectangle(context->State(), FigureBox(context->State(), left, top, right, bottom));
  return TRUE;
}

BOOL Ellipse(HDC dc, int left, int top, int right, int bottom) {
  DeviceContext* context = Dc(dc);
  if (!context) return FALSE;
  context->Target().Ellipse(context->State(), FigureBox(context->State(), left, top, right, bottom));
  return TRUE;
}

BOOL Arc(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd) {
  DeviceContext* context = Dc(dc);
  if (!context) return FALSE;
  const gdi::DcState& state = context->State();
  // The start and end points are converted but not sorted. Only the bounding box goes through
  // FigureBox.
  context->Target().Arc(state, FigureBox(state, left, top, right, bottom), state.ToDevice({xStart, yStart}),
                        state.ToDevice({xEnd, yEnd}));
  return TRUE;
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF color) {
  DeviceContext* context = Dc(dc);
  if (!context) return CLR_INVALID;
  // The result is whatever the surface reports for the device pixel.
  return context->Target().SetPixel(context->State(), context->State().ToDevice({x, y}), color);
}

COLORREF GetPixel(HDC dc, int x, int y) {
  DeviceContext* context = Dc(dc);
  if (!context) return CLR_INVALID;
  return context->Target().GetPixel(context->State(), context->State().ToDevice({x, y}));
}

BOOL BitBlt(HDC dc, int x, int y, int width, int height, HDC source, int xSource, int ySource, DWORD rop) {
  // A BitBlt is a StretchBlt whose source size equals its destination size.
  return StretchBlt(dc, x, y, width, height, source, xSource, ySource, width, height, rop);
}

BOOL StretchBlt(HDC dc, int x, int y, int width, int height, HDC source, int xSource, int ySource,
                int widthSource, int heightSource, DWORD rop) {
  DeviceContext* context = Dc(dc);
  if (!context) return FALSE;
  // The source may be null, for raster operations that do not read it. fromRect then stays all
  // zero, and the surface receives a null source.
  DeviceContext* from = Dc(source);
  const RECT to = ToDevice(context->State(), x, y, x + width, y + height);
  RECT fromRect{};
  // Source coordinates are converted with the source DC's own origins, not the destination's.
  if (from) fromRect = ToDevice(from->State(), xSource, ySource, xSource + widthSource, ySource + heightSource);
  return context->Target().Blit(context->State(), to, from ? &from->Target() : nullptr, fromRect, rop);
}

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) {
  DeviceContext* context = Dc(dc);
  if (!context) return FALSE;
  // The rectangle is passed unsorted, as in StretchBlt, so a negative width or height reaches the
  // surface as given.
  return context->Target().PatBlt(context->State(), ToDevice(context->State(), x, y, x + width, y + height), rop);
}
