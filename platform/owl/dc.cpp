/*
 * Implements TDC's object selection, state saving and attribute setters over a pair of device
 * contexts. Pens, brushes and fonts are selected into both the output and the attribute context
 * through Select, while bitmaps go only into the output context. The first object displaced in
 * each slot is remembered, and the Restore calls put it back; the destructor runs them all.
 * Setters go through SetBoth, which changes the attribute context first and answers the output
 * context's old value, while getters ask the attribute context. TMemoryDC creates its own context
 * and deletes it after restoring the objects it holds.
 */
#include "platform/owl/dc.h"

#include "platform/win/winuser.h"

namespace owl {

// Puts back every remembered original before the wrapper goes; the HDC itself is not released
// here.
TDC::~TDC() { RestoreObjects(); }

HGDIOBJ TDC::Select(HGDIOBJ object) {
  HGDIOBJ previous = ::SelectObject(output_, object);
  // When both members hold one handle, the object is selected only once.
  if (attribute_ != output_) ::SelectObject(attribute_, object);
  return previous;
}

void TDC::SelectObject(const TPen& pen) {
  HGDIOBJ previous = Select(pen.GetHandle());
  // Only the first displaced pen is kept, so after two selections RestorePen brings back the pen
  // the context had before either.
  if (!originalPen_) originalPen_ = previous;
}

void TDC::SelectObject(const TBrush& brush) {
  HGDIOBJ previous = Select(brush.GetHandle());
  if (!originalBrush_) originalBrush_ = previous;
}

void TDC::SelectObject(const TBitmap& bitmap) {
  // Bitmaps go only into the output context, so the attribute context keeps its own.
  HGDIOBJ previous = ::SelectObject(output_, bitmap.GetHandle());
  if (!originalBitmap_) originalBitmap_ = previous;
}

void TDC::SelectStockObject(int index) {
  HGDIOBJ object = GetStockObject(index);
  // An unknown stock index leaves the context and the remembered originals unchanged.
  if (!object) return;
  HGDIOBJ previous = Select(object);
  // The remembered slot is picked by the object's kind: pen, then font, and otherwise brush.
  HGDIOBJ& original = dynamic_cast<HPEN>(object)    ? originalPen_
                      : dynamic_cast<HFONT>(object) ? originalFont_
                                                    : originalBrush_;
  if (!original) original = previous;
}

void TDC::RestorePen() {
  if (originalPen_) Select(originalPen_);
  // Cleared even when nothing was remembered, so a later selection records a fresh original.
  originalPen_ = nullptr;
}

void TDC::RestoreBrush() {
  if (originalBrush_) Select(originalBrush_);
  originalBrush_ = nullptr;
}

void TDC::RestoreBitmap() {
  if (originalBitmap_) ::SelectObject(output_, originalBitmap_);
  originalBitmap_ = nullptr;
}

void TDC::SelectObject(const TFont& font) {
  HGDIOBJ previous = Select(font.GetHandle());
  if (!originalFont_) originalFont_ = previous;
}

void TDC::RestoreFont() {
  if (originalFont_) Select(originalFont_);
  originalFont_ = nullptr;
}

void TDC::RestoreObjects() {
  RestoreFont();
  RestorePen();
  RestoreBrush();
  RestoreBitmap();
}

int TDC::SaveDC() {
  if (attribute_ != output_) ::SaveDC(attribute_);
  // The returned level is the output context's; the attribute context is saved alongside it so the
  // two restore together.
  return ::SaveDC(output_);
}

bool TDC::RestoreDC(int savedLevel) {
  if (attribute_ != output_) ::RestoreDC(attribute_, savedLevel);
  // The default of -1 restores the most recent save on each context.
  return ::RestoreDC(output_, savedLevel);
}

namespace {

// Applies a setter to the output context and, when separate, the attribute
// context; answers the output context's previous value.
template <class T, class Setter>
T SetBoth(HDC output, HDC attribute, Setter set) {
  if (attribute != output) set(attribute);
  // The attribute context is set first and the output context last, so the value returned is the
  // output context's previous setting.
  return set(output);
}

}  // namespace

int TDC::SetROP2(int mode) {
  return SetBoth<int>(output_, attribute_, [mode](HDC dc) { return ::SetROP2(dc, mode); });
}

int TDC::SetBkMode(int mode) {
  return SetBoth<int>(output_, attribute_, [mode](HDC dc) { return ::SetBkMode(dc, mode); });
}

TColor TDC::SetBkColor(TColor color) {
  return SetBoth<COLORREF>(output_, attribute_, [color](HDC dc) { return ::SetBkColor(dc, color); });
}

TColor TDC::SetTextColor(TColor color) {
  return SetBoth<COLORREF>(output_, attribute_, [color](HDC dc) { return ::SetTextColor(dc, color); });
}

int TDC::SetPolyFillMode(int mode) {
  return SetBoth<int>(output_, attribute_, [mode](HDC dc) { return ::SetPolyFillMode(dc, mode); });
}

UINT TDC::SetTextAlign(UINT flags) {
  return SetBoth<UINT>(output_, attribute_, [flags](HDC dc) { return ::SetTextAlign(dc, flags); });
}

int TDC::SetTextCharacterExtra(int extra) {
  return SetBoth<int>(output_, attribute_, [extra](HDC dc) { return ::SetTextCharacterExtra(dc, extra); });
}

TPoint TDC::SetViewportOrg(const TPoint& origin) {
  return SetBoth<TPoint>(output_, attribute_, [&origin](HDC dc) {
    POINT previous{};
    SetViewportOrgEx(dc, origin.x, origin.y, &previous);
    return TPoint(previous);
  });
}

TPoint TDC::GetViewportOrg() const {
  POINT origin{};
  // Origins are read from the attribute context, which is the same as the output context unless
  // the two were given separately.
  GetViewportOrgEx(attribute_, &origin);
  return origin;
}

TPoint TDC::SetWindowOrg(const TPoint& origin) {
  return SetBoth<TPoint>(output_, attribute_, [&origin](HDC dc) {
    POINT previous{};
    SetWindowOrgEx(dc, origin.x, origin.y, &previous);
    return TPoint(previous);
  });
}

TPoint TDC::GetWindowOrg() const {
  POINT origin{};
  GetWindowOrgEx(attribute_, &origin);
  return origin;
}

int TDC::SelectClipRgn(const TRegion& region) {
  return SetBoth<int>(output_, attribute_, [&region](HDC dc) { return ::SelectClipRgn(dc, region); });
}

int TDC::RemoveClipRgn() {
  return SetBoth<int>(output_, attribute_, [](HDC dc) { return ::SelectClipRgn(dc, nullptr); });
}

bool TDC::FillRect(const TRect& rect, const TBrush& brush) {
  // Normalizing orders the edges, so a rect given from left 10 to right 2 fills from 2 to 10.
  const TRect normalized = rect.Normalized();
  return ::FillRect(output_, &normalized, brush);
}

int TDC::GetClipBox(TRect& rect) const { return ::GetClipBox(output_, &rect); }

TRect TDC::GetClipBox() const {
  TRect rect;
  GetClipBox(rect);
  return rect;
}

int TDC::ExtSelectClipRgn(const TRegion& region, int mode) {
  return SetBoth<int>(output_, attribute_, [&region, mode](HDC dc) { return ::ExtSelectClipRgn(dc, region, mode); });
}

// A null reference makes the context compatible with the screen.
TMemoryDC::TMemoryDC() { Init(CreateCompatibleDC(nullptr)); }

TMemoryDC::TMemoryDC(const TDC& reference) { Init(CreateCompatibleDC(reference.GetAttributeHDC())); }

// Delegates to the screen-compatible constructor, then selects the bitmap so the context's
// original bitmap is remembered.
TMemoryDC::TMemoryDC(const TBitmap& bitmap) : TMemoryDC() { SelectObject(bitmap); }

TMemoryDC::~TMemoryDC() {
  // Objects are restored before DeleteDC so the displaced originals are back in place when the
  // context is deleted; the base destructor then finds nothing left to restore.
  RestoreObjects();
  DeleteDC(GetHDC());
}

}  // namespace owl
