/*
 * Paints and drives the small controls a gadget window lays out: a base gadget with an id, bounds,
 * an enabled flag and a border, plus separators, text labels, strips of bitmap images and push
 * buttons. Each gadget reports a desired size, paints itself within its bounds in system colours,
 * and invalidates those bounds when its state changes. Buttons take mouse capture through their
 * window on press, track the cursor while captured, and send their command on release inside. An
 * enabler lets the command chain set a button's enabled and checked state.
 */
#include "platform/owl/gadgets/gadget.h"

#include <algorithm>

#include "platform/owl/dc.h"
#include "platform/owl/gadgets/gadget_window.h"
#include "platform/win/dib.h"
#include "platform/win/wingdi.h"
#include "platform/win/wingdi_text.h"
#include "platform/win/winuser.h"

namespace owl {
namespace {

// Room around a text inside its border.
constexpr int kTextMargin = 2;

// A brush is created and deleted for each fill, so none is kept between calls.
void Fill(TDC& dc, const TRect& rect, int sysColor) {
  HBRUSH brush = CreateSolidBrush(GetSysColor(sysColor));
  ::FillRect(dc, &rect, brush);
  DeleteObject(brush);
}

// A one-pixel frame: light on the top and left, dark on the bottom and right.
void Frame3d(TDC& dc, const TRect& r, int light, int dark) {
  // Each side is a one-pixel strip. Bottom and right are painted last, so the dark colour wins at
  // the top-right and bottom-left corners.
  Fill(dc, TRect(r.left, r.top, r.right, r.top + 1), light);
  Fill(dc, TRect(r.left, r.top, r.left + 1, r.bottom), light);
  Fill(dc, TRect(r.left, r.bottom - 1, r.right, r.bottom), dark);
  Fill(dc, TRect(r.right - 1, r.top, r.right, r.bottom), dark);
}

// The size is read from the bitmap's resource data; a missing resource gives 0 by 0.
TSize BitmapSize(HINSTANCE module, UINT id) {
  std::optional<platform::Dib> dib = platform::LoadDib(module, MAKEINTRESOURCE(id));
  return dib ? TSize(dib->width, dib->height) : TSize(0, 0);
}

// Copies a width-by-height piece, starting at sourceX on the bitmap's top edge, through a memory
// DC whose previous object is put back before the DC is deleted.
void Blit(TDC& dc, HBITMAP bitmap, int x, int y, int width, int height, int sourceX) {
  if (!bitmap) return;
  HDC memory = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(dc, x, y, width, height, memory, sourceX, 0, SRCCOPY);
  SelectObject(memory, old);
  DeleteDC(memory);
}

}  // namespace

// ---- TGadget -----------------------------------------------------------------

TGadget::TGadget(int id, TBorderStyle borderStyle) : id_(id), borderStyle_(borderStyle) {}

// Removes itself from its window, so the window keeps no pointer to a destroyed gadget.
TGadget::~TGadget() {
  if (window_) window_->Forget(*this);
}

void TGadget::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  Invalidate();
}

// Only raises the size to at least the border's room, 2 * kBorder when there is a border; derived
// gadgets add their content to this.
void TGadget::GetDesiredSize(TSize& size) {
  const int border = borderStyle_ == None ? 0 : 2 * kBorder;
  size.cx = std::max<LONG>(size.cx, border);
  size.cy = std::max<LONG>(size.cy, border);
}

void TGadget::PaintBorder(TDC& dc) {
  switch (borderStyle_) {
    case None: break;
    case Plain: Frame3d(dc, bounds_, COLOR_WINDOWFRAME, COLOR_WINDOWFRAME); break;
    case Raised: Frame3d(dc, bounds_, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW); break;
    case Recessed: Frame3d(dc, bounds_, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT); break;
    case Embossed: Frame3d(dc, bounds_, COLOR_BTNHIGHLIGHT, COLOR_BTNHIGHLIGHT); break;
  }
}

void TGadget::Paint(TDC& dc) { PaintBorder(dc); }

void TGadget::LButtonDown(UINT, const TPoint&) {}
void TGadget::LButtonUp(UINT, const TPoint&) {}
void TGadget::MouseMove(UINT, const TPoint&) {}
void TGadget::MouseEnter(UINT, const TPoint&) {}
void TGadget::MouseLeave(UINT, const TPoint&) {}

// Only the gadget's bounds are invalidated and erased. Before the window has a handle, nothing
// happens.
void TGadget::Invalidate() {
  if (window_ && window_->GetHandle()) InvalidateRect(window_->GetHandle(), &bounds_, TRUE);
}

// ---- TSeparatorGadget ----------------------------------------------------------

TSeparatorGadget::TSeparatorGadget(int size, bool showSeparator) : TGadget(0, None), size_(size), show_(showSeparator) {
  SetEnabled(false);
}

// Overwrites the size instead of adding to it, so a separator gets no room for a border.
void TSeparatorGadget::GetDesiredSize(TSize& size) { size = TSize(size_, size_); }

void TSeparatorGadget::Paint(TDC& dc) {
  if (!show_) return;
  const TRect& r = GetBounds();
  // A two-pixel groove down the middle, two pixels short of top and bottom, with shadow on the
  // left and highlight on the right.
  const int x = (r.left + r.right) / 2;
  Frame3d(dc, TRect(x - 1, r.top + 2, x + 1, r.bottom - 2), COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT);
}

// ---- TTextGadget ----------------------------------------------------------------

TTextGadget::TTextGadget(int id, TBorderStyle borderStyle, TAlign align, int numChars, const char* text)
    : TGadget(id, borderStyle), align_(align), numChars_(numChars), text_(text ? text : "") {}

void TTextGadget::SetText(const char* text) {
  const std::string next = text ? text : "";
  // Null is treated as empty, and unchanged text causes no repaint.
  if (next == text_) return;
  text_ = next;
  Invalidate();
}

void TTextGadget::GetDesiredSize(TSize& size) {
  TGadget::GetDesiredSize(size);
  // Measured in the window's font; a gadget on its own uses the system's.
  const TSize character = GetGadgetWindow() ? GetGadgetWindow()->GetFontCharSize() : TSize(7, 16);
  // The width fits numChars_ characters, not the current text, so the gadget keeps its size as the
  // text changes. For example, 10 characters of 7 pixels plus two margins of 2 give 74, on top of
  // the border.
  size.cx += numChars_ * character.cx + 2 * kTextMargin;
  size.cy += character.cy + 2 * kTextMargin;
}

void TTextGadget::Paint(TDC& dc) {
  Fill(dc, GetBounds(), COLOR_BTNFACE);
  PaintBorder(dc);
  if (text_.empty() || !GetGadgetWindow()) return;
  HGDIOBJ old = SelectObject(dc, GetGadgetWindow()->GetFontHandle());
  SetBkMode(dc, TRANSPARENT);
  ::SetTextColor(dc, GetSysColor(GetEnabled() ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
  const TRect& b = GetBounds();
  // Text is laid out inside the border and a side margin and centred vertically; DT_NOPREFIX shows
  // ampersands as they are.
  RECT area{b.left + kBorder + kTextMargin, b.top + kBorder, b.right - kBorder - kTextMargin, b.bottom - kBorder};
  const UINT align = align_ == Center ? DT_CENTER : align_ == Right ? DT_RIGHT : DT_LEFT;
  DrawText(dc, text_.c_str(), static_cast<int>(text_.size()), &area, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | align);
  SelectObject(dc, old);
}

// ---- TBitmapGadget --------------------------------------------------------------

TBitmapGadget::TBitmapGadget(HINSTANCE module, UINT bitmapId, int id, TBorderStyle borderStyle, int numImages,
                             int startImage)
    : TGadget(id, borderStyle),
      bitmap_(LoadBitmap(module, MAKEINTRESOURCE(bitmapId))),
      numImages_(std::max(numImages, 1)),
      image_(startImage) {
  const TSize size = BitmapSize(module, bitmapId);
  // The strip is split into numImages_ equal images side by side, and numImages_ is at least 1, so
  // the division is defined. A 96-wide strip of 4 gives 24-wide images.
  imageSize_ = TSize(size.cx / numImages_, size.cy);
  SetBounds(TRect(0, 0, imageSize_.cx, imageSize_.cy));
}

TBitmapGadget::~TBitmapGadget() {
  if (bitmap_) DeleteObject(bitmap_);
}

int TBitmapGadget::SelectImage(int image) {
  const int previous = image_;
  // Out-of-range indices are clamped, and the previous index is returned even when nothing
  // changes.
  image_ = std::clamp(image, 0, numImages_ - 1);
  if (image_ != previous) Invalidate();
  return previous;
}

void TBitmapGadget::GetDesiredSize(TSize& size) {
  TGadget::GetDesiredSize(size);
  size.cx += imageSize_.cx;
  size.cy += imageSize_.cy;
}

void TBitmapGadget::Paint(TDC& dc) {
  const TRect& r = GetBounds();
  const int inset = GetBorderStyle() == None ? 0 : kBorder;
  const int width = r.Width() - 2 * inset;
  // The image's offset in the strip is its index times the drawn width. That matches the image
  // width when the bounds inside the border are imageSize_ wide.
  Blit(dc, bitmap_, r.left + inset, r.top + inset, width, r.Height() - 2 * inset, image_ * width);
  PaintBorder(dc);
}

// ---- TButtonGadget ---------------------------------------------------------------

TButtonGadget::TButtonGadget(HINSTANCE module, UINT glyphResId, int id, TType type, bool enabled, TState state,
                             bool repeat)
    : TGadget(id, Raised), type_(type), state_(state), repeat_(repeat || type == RepeatCmd) {
  // With no module and no resource id, the button gets no glyph and keeps its default bounds;
  // SetGlyph can supply one later.
  if (module || glyphResId) {
    glyph_ = LoadBitmap(module, MAKEINTRESOURCE(glyphResId));
    glyphSize_ = BitmapSize(module, glyphResId);
    SetBounds(TRect(0, 0, glyphSize_.cx, glyphSize_.cy));
  }
  SetEnabled(enabled);
}

TButtonGadget::~TButtonGadget() {
  if (glyph_) DeleteObject(glyph_);
}

// Takes ownership: the previous glyph is deleted here, and the new one by the destructor.
void TButtonGadget::SetGlyph(HBITMAP glyph) {
  if (glyph_) DeleteObject(glyph_);
  glyph_ = glyph;
  Invalidate();
}

void TButtonGadget::SetButtonState(TState state) {
  if (state == state_) return;
  state_ = state;
  Invalidate();
}

void TButtonGadget::GetDesiredSize(TSize& size) {
  // Room for the glyph and a 3-D edge around it.
  constexpr int kEdge = 3;
  constexpr int kMinimum = 16;
  // Ignores the incoming size and the border style. A 20-pixel glyph gives 26, and a smaller one
  // the 16-pixel minimum plus edges, 22.
  size.cx = std::max<LONG>(glyphSize_.cx, kMinimum) + 2 * kEdge;
  size.cy = std::max<LONG>(glyphSize_.cy, kMinimum) + 2 * kEdge;
}

void TButtonGadget::Paint(TDC& dc) {
  const TRect& r = GetBounds();
  // Drawn sunk while the mouse holds it in, or while its state is Down.
  const bool sunk = pressed_ || state_ == Down;
  Fill(dc, r, COLOR_BTNFACE);
  if (sunk) {
    Frame3d(dc, r, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT);
  } else {
    Frame3d(dc, r, COLOR_BTNHIGHLIGHT, COLOR_3DDKSHADOW);
  }
  // The glyph sits inside the edge, one pixel lower right while pushed in.
  const int shift = sunk ? 1 : 0;
  // The inner area is inset three pixels on each side, matching kEdge. The glyph moves by shift,
  // but the greyed area does not.
  TSize inner(r.Width() - 6, r.Height() - 6);
  Blit(dc, glyph_, r.left + 3 + shift, r.top + 3 + shift, inner.cx, inner.cy, 0);
  if (!GetEnabled()) GreyOut(dc, TRect(r.left + 3, r.top + 3, r.left + 3 + inner.cx, r.top + 3 + inner.cy));
}

void TButtonGadget::GreyOut(TDC& dc, const TRect& area) {
  // A disabled glyph: its dark parts in the shadow colour, the rest face.
  const COLORREF face = GetSysColor(COLOR_BTNFACE), shadow = GetSysColor(COLOR_BTNSHADOW);
  // Brightness is the sum of the three channels, 0 to 765, so anything under 384 (an average below
  // 128) counts as dark.
  constexpr int kDark = 128 * 3;
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      // Works one pixel at a time on what is already drawn, so the glyph must be blitted before
      // this runs.
      const COLORREF c = GetPixel(dc, x, y);
      const int brightness = GetRValue(c) + GetGValue(c) + GetBValue(c);
      SetPixel(dc, x, y, brightness < kDark ? shadow : face);
    }
  }
}

// Asks the command chain for this button's state through an enabler that applies Enable and
// SetCheck to the button itself.
void TButtonGadget::CommandEnable() {
  TGadgetWindow* window = GetGadgetWindow();
  if (!window) return;
  TButtonGadgetEnabler enabler(window->GetHandle(), *this);
  window->AskCommandChain(enabler);
}

void TButtonGadget::LButtonDown(UINT, const TPoint& point) {
  if (GetEnabled()) BeginPressed(point);
}

void TButtonGadget::MouseMove(UINT, const TPoint& point) {
  // Dragged out of the button it comes up, dragged back in it goes down.
  if (!GetGadgetWindow() || GetGadgetWindow()->GetCapturingGadget() != this) return;
  const bool inside = GetBounds().Contains(point);
  if (inside != pressed_) {
    pressed_ = inside;
    Invalidate();
  }
}

void TButtonGadget::LButtonUp(UINT, const TPoint& point) {
  if (pressed_ && GetBounds().Contains(point)) {
    Activate(point);
    return;
  }
  // Released elsewhere, also after being dragged out: the press ends without
  // a click and the mouse is free again, or the next click anywhere would
  // come back to this button.
  TGadgetWindow* window = GetGadgetWindow();
  if (pressed_ || (window && window->GetCapturingGadget() == this)) CancelPressed(point);
}

void TButtonGadget::BeginPressed(const TPoint&) {
  pressed_ = true;
  if (TGadgetWindow* window = GetGadgetWindow()) {
    window->GadgetSetCapture(*this);
    // A repeating button sends its command at once and again while held.
    if (repeat_) {
      // The first command goes out at press, before StartRepeat is asked to continue.
      window->SendGadgetCommand(static_cast<UINT>(GetId()));
      window->StartRepeat(*this);
    }
  }
  Invalidate();
}

void TButtonGadget::CancelPressed(const TPoint&) {
  pressed_ = false;
  if (TGadgetWindow* window = GetGadgetWindow()) {
    window->GadgetReleaseCapture(*this);
    // Repeat is stopped only when this button is the one repeating, so another gadget's repeat is
    // left running.
    if (repeat_ && window->GetRepeatingGadget() == this) window->StopRepeat();
  }
  Invalidate();
}

void TButtonGadget::Activate(const TPoint& point) {
  // Ending the press first frees the capture and any repeat, before the state changes and the
  // command goes out.
  CancelPressed(point);
  // A repeating button has sent its command while it was held.
  if (repeat_) return;
  switch (type_) {
    case Exclusive:
      // Calls PopUpExclusive on the window, then sets Down even if the button already was down.
      if (TGadgetWindow* window = GetGadgetWindow()) window->PopUpExclusive(*this);
      SetButtonState(Down);
      break;
    // Toggles between Up and Down; Indeterminate also goes to Down.
    case NonExclusive: SetButtonState(state_ == Down ? Up : Down); break;
    default: break;
  }
  if (TGadgetWindow* window = GetGadgetWindow()) window->SendGadgetCommand(static_cast<UINT>(GetId()));
}

void TButtonGadgetEnabler::Enable(bool enable) {
  TCommandEnabler::Enable(enable);
  gadget_.SetEnabled(enable);
}

// Maps the enabler's check states onto the button states; any other value gives Up.
void TButtonGadgetEnabler::SetCheck(int state) {
  TCommandEnabler::SetCheck(state);
  gadget_.SetButtonState(state == Checked ? TButtonGadget::Down
                         : state == Indeterminate ? TButtonGadget::Indeterminate
                                                  : TButtonGadget::Up);
}

}  // namespace owl
