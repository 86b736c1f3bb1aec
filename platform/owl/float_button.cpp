/*
 * Draws a bevelled button by hand from filled rectangles one system border thick, then centres its
 * bitmap in what the bevel leaves. Press and Release set or clear the pressed bit in flags_ and
 * redraw at once through the owner's whole-window device context. Click releases, then posts the
 * command id to the owner. A bitmap loaded from the owner's module is held by a TBitmap that
 * deletes it.
 */
#include "platform/owl/float_button.h"

#include "platform/owl/module.h"
#include "platform/owl/window.h"
#include "platform/win/wingdi.h"

namespace {

// Fills a rectangle with a colour by patterned copy.
void Pat(HDC dc, int x, int y, int width, int height, COLORREF color) {
  // The previous object is selected back before the brush is deleted, so the brush is never
  // deleted while still selected into the DC.
  HBRUSH brush = CreateSolidBrush(color);
  HGDIOBJ old = SelectObject(dc, brush);
  PatBlt(dc, x, y, width, height, PATCOPY);
  SelectObject(dc, old);
  DeleteObject(brush);
}

}  // namespace

FloatButton::FloatButton(owl::TWindow* owner, unsigned bitmapId, uint32_t commandId)
    : owner_(owner), commandId_(commandId) {
  // Without an owner, module or loaded bitmap the button has no bitmap, and Draw stops after the
  // bevel.
  owl::TModule* module = owner ? owner->GetModule() : nullptr;
  HBITMAP bitmap = module ? module->LoadBitmap(bitmapId) : nullptr;
  if (bitmap) bitmap_ = std::make_unique<owl::TBitmap>(bitmap, owl::AutoDelete::Yes);
}

FloatButton::~FloatButton() = default;

void FloatButton::Press() {
  flags_ |= kPressed;
  Redraw();
}

void FloatButton::Release() {
  // The cast keeps the inverted mask in eight bits, so only the pressed bit is cleared.
  flags_ &= static_cast<uint8_t>(~kPressed);
  Redraw();
}

void FloatButton::Click() {
  Release();
  if (owner_) owner_->PostMessage(WM_COMMAND, commandId_, 0);
}

void FloatButton::Redraw() const {
  // Nothing is drawn until the owner has a window and layout has given the button a non-empty
  // rectangle.
  if (!owner_ || !owner_->GetHandle() || rect_.IsEmpty()) return;
  HDC dc = GetWindowDC(owner_->GetHandle());
  Draw(dc);
  ReleaseDC(owner_->GetHandle(), dc);
}

void FloatButton::Draw(HDC dc) const {
  const int bx = GetSystemMetrics(SM_CXBORDER), by = GetSystemMetrics(SM_CYBORDER);
  const COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT), shadow = GetSysColor(COLOR_BTNSHADOW);
  const owl::TRect& r = rect_;
  const int width = r.Width(), height = r.Height();
  const bool pressed = IsPressed();

  // Light grey face, then highlight on top and left and shadow on bottom and right; with bx = by =
  // 1 on a 16 by 16 rectangle the top highlight is 15 wide and the right shadow starts one row
  // down.
  Pat(dc, r.left, r.top, width, height, RGB(192, 192, 192));
  Pat(dc, r.left, r.top, width - bx, by, highlight);
  Pat(dc, r.left, r.top, bx, height - by, highlight);
  Pat(dc, r.left, r.bottom - by, width - bx, by, shadow);
  Pat(dc, r.right - bx, r.top + by, bx, height - by, shadow);

  owl::TRect inner(r.left + bx, r.top + by, r.right - bx, r.bottom - by);
  if (pressed) {
    Pat(dc, inner.left, inner.top, inner.Width(), by, shadow);
    Pat(dc, inner.left, inner.top, bx, inner.Height(), shadow);
    // Pressed, the inner area moves one border down and right after its top and left shadow, so
    // the bitmap sits lower.
    inner.Offset(bx, by);
  } else {
    // A shadow two pixels deep along the bottom and the right.
    for (int pass = 0; pass < 2; ++pass) {
      // The second pass first shrinks inner by a border on every side, so its shadow lines lie
      // inside the first pass's.
      if (pass == 1) inner = owl::TRect(inner.left + bx, inner.top + by, inner.right - bx, inner.bottom - by);
      inner.bottom -= by;
      Pat(dc, inner.left, inner.bottom, inner.Width() + bx, by, shadow);
      inner.right -= bx;
      Pat(dc, inner.right, inner.top, bx, inner.Height(), shadow);
    }
  }

  // Trimming repaints single border cells in the face colour; the inner trim applies only while
  // the button is up.
  const bool rounded = (flags_ & kRounded) != 0, trimmed = (flags_ & kTrimInner) && !pressed;
  if (rounded || trimmed) {
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    if (rounded) {
      Pat(dc, r.left, r.top, bx, by, face);
      Pat(dc, r.right - bx, r.top, bx, by, face);
      Pat(dc, r.left, r.bottom - by, bx, by, face);
      Pat(dc, r.right - bx, r.bottom - by, bx, by, face);
    }
    if (trimmed) {
      Pat(dc, r.right - 2 * bx, r.top + by, bx, by, face);
      Pat(dc, r.left + bx, r.bottom - 2 * by, bx, by, face);
    }
  }

  if (!bitmap_) return;
  const int shift = pressed ? 1 : 0;
  // With inner left 2, right 14 and an 8 wide bitmap, left is (16 - 8) / 2 = 4, plus 1 when
  // pressed.
  const int left = (inner.left + inner.right - bitmap_->Width()) / 2 + shift;
  const int top = (inner.top + inner.bottom - bitmap_->Height()) / 2 + shift;
  HDC memory = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(memory, static_cast<HBITMAP>(*bitmap_));
  BitBlt(dc, left, top, bitmap_->Width(), bitmap_->Height(), memory, 0, 0, SRCCOPY);
  SelectObject(memory, old);
  DeleteDC(memory);
}
