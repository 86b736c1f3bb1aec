/*
 * Implements TCanvas drawing on a context it does not own. Each call returns at once when no
 * context is set. The calls that stroke or write text wrap their GDI call in a Selected guard,
 * which saves the context, selects objects built from Pen, Brush and Font, and restores and frees
 * them when it goes out of scope. FillRect and StretchDraw create only the object they need.
 * RoundRect builds its shape from regions, lines and arcs.
 */
#include "platform/vcl/canvas.h"

#include <algorithm>
#include <utility>

#include "platform/win/winuser.h"

namespace vcl {

// RestoreDC deselects the pen and brush before they are deleted, because a GDI object still
// selected into a context should not be deleted. A clear brush selects the stock null brush, so
// shapes are outlined but not filled.
class TCanvas::Selected {
 public:
  explicit Selected(TCanvas& canvas) : dc_(canvas.dc_) {
    saved_ = SaveDC(dc_);
    pen_ = CreatePen(PS_SOLID, canvas.Pen.Width, ColorToRGB(canvas.Pen.Color));
    brush_ = canvas.Brush.Clear ? nullptr : CreateSolidBrush(ColorToRGB(canvas.Brush.Color));
    SelectObject(dc_, pen_);
    SelectObject(dc_, brush_ ? static_cast<HGDIOBJ>(brush_) : GetStockObject(NULL_BRUSH));
    SelectObject(dc_, canvas.Font.Handle());
    SetTextColor(dc_, ColorToRGB(canvas.Font.Color));
    // Text backgrounds are not painted, so text lies over what is already drawn.
    SetBkMode(dc_, TRANSPARENT);
  }
  ~Selected() {
    RestoreDC(dc_, saved_);
    DeleteObject(pen_);
    if (brush_) DeleteObject(brush_);
  }
  Selected(const Selected&) = delete;
  Selected& operator=(const Selected&) = delete;

 private:
  HDC dc_;
  int saved_ = 0;
  HPEN pen_ = nullptr;
  HBRUSH brush_ = nullptr;
};

void TCanvas::FillRect(const RECT& rect) {
  // A clear brush means no fill at all.
  if (!dc_ || Brush.Clear) return;
  HBRUSH brush = CreateSolidBrush(ColorToRGB(Brush.Color));
  ::FillRect(dc_, &rect, brush);
  DeleteObject(brush);
}

void TCanvas::Rectangle(int left, int top, int right, int bottom) {
  if (!dc_) return;
  Selected selected(*this);
  ::Rectangle(dc_, left, top, right, bottom);
}

void TCanvas::RoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight) {
  if (!dc_) return;
  Selected selected(*this);
  // Corners drawn as quarter ellipses joined by the straight edges.
  int rx = std::min(cornerWidth, right - left) / 2;
  int ry = std::min(cornerHeight, bottom - top) / 2;
  // A corner radius of zero in either direction leaves no curve, so a plain rectangle is drawn.
  if (rx <= 0 || ry <= 0) {
    ::Rectangle(dc_, left, top, right, bottom);
    return;
  }
  // The fill region is two crossing rectangles, one inset horizontally and one vertically, plus
  // four 2rx by 2ry ellipses in the corners.
  HRGN region = CreateRectRgn(left + rx, top, right - rx, bottom);
  HRGN part = CreateRectRgn(left, top + ry, right, bottom - ry);
  CombineRgn(region, region, part, RGN_OR);
  // Top-left corners of the four ellipse boxes: the left or right edge paired with the top or
  // bottom edge.
  for (auto [x, y] : {std::pair{left, top}, {right - 2 * rx, top}, {left, bottom - 2 * ry}, {right - 2 * rx, bottom - 2 * ry}}) {
    HRGN corner = CreateEllipticRgn(x, y, x + 2 * rx, y + 2 * ry);
    CombineRgn(region, region, corner, RGN_OR);
    DeleteObject(corner);
  }
  DeleteObject(part);
  if (!Brush.Clear) {
    HBRUSH brush = CreateSolidBrush(ColorToRGB(Brush.Color));
    FillRgn(dc_, region, brush);
    DeleteObject(brush);
  }
  DeleteObject(region);
  // The outline runs along the last pixel row and column inside right and bottom. Each LineTo ends
  // one past its target because LineTo excludes its end point, so r - rx + 1 equals right - rx.
  int r = right - 1;
  int b = bottom - 1;
  MoveToEx(dc_, left + rx, top, nullptr);
  ::LineTo(dc_, r - rx + 1, top);
  MoveToEx(dc_, left + rx, b, nullptr);
  ::LineTo(dc_, r - rx + 1, b);
  MoveToEx(dc_, left, top + ry, nullptr);
  ::LineTo(dc_, left, b - ry + 1);
  MoveToEx(dc_, r, top + ry, nullptr);
  ::LineTo(dc_, r, b - ry + 1);
  // Corners counter-clockwise from one edge to the next.
  Arc(dc_, left, top, left + 2 * rx, top + 2 * ry, left + rx, top, left, top + ry);
  Arc(dc_, right - 2 * rx, top, right, top + 2 * ry, right, top + ry, right - rx, top);
  Arc(dc_, left, bottom - 2 * ry, left + 2 * rx, bottom, left, bottom - ry, left + rx, bottom);
  Arc(dc_, right - 2 * rx, bottom - 2 * ry, right, bottom, right - rx, bottom, right, bottom - ry);
}

void TCanvas::MoveTo(int x, int y) {
  // Moving the pen position needs no selected pen, so there is no Selected guard.
  if (dc_) MoveToEx(dc_, x, y, nullptr);
}

void TCanvas::LineTo(int x, int y) {
  if (!dc_) return;
  Selected selected(*this);
  ::LineTo(dc_, x, y);
}

void TCanvas::TextOut(int x, int y, const std::string& text) {
  if (!dc_) return;
  Selected selected(*this);
  ::TextOut(dc_, x, y, text.c_str(), static_cast<int>(text.size()));
}

void TCanvas::TextRect(const RECT& rect, int x, int y, const std::string& text) {
  if (!dc_) return;
  Selected selected(*this);
  HRGN clip = CreateRectRgnIndirect(&rect);
  // The clip is intersected with the existing one, and RestoreDC in Selected's destructor undoes
  // it after the text is drawn.
  ExtSelectClipRgn(dc_, clip, RGN_AND);
  DeleteObject(clip);
  ::TextOut(dc_, x, y, text.c_str(), static_cast<int>(text.size()));
}

int TCanvas::TextWidth(const std::string& text) {
  if (!dc_) return 0;
  Selected selected(*this);
  SIZE size{};
  GetTextExtentPoint32(dc_, text.c_str(), static_cast<int>(text.size()), &size);
  return size.cx;
}

int TCanvas::TextHeight(const std::string& text) {
  if (!dc_) return 0;
  Selected selected(*this);
  SIZE size{};
  // Empty text is measured as "Wg" so a line height is still returned.
  GetTextExtentPoint32(dc_, text.empty() ? "Wg" : text.c_str(), text.empty() ? 2 : static_cast<int>(text.size()), &size);
  return size.cy;
}

void TCanvas::StretchDraw(const RECT& rect, const TBitmap& bitmap) {
  // The whole bitmap is scaled to the target rectangle. An empty bitmap draws nothing.
  if (!dc_ || bitmap.Empty()) return;
  HDC memory = CreateCompatibleDC(dc_);
  HGDIOBJ old = SelectObject(memory, bitmap.Handle());
  StretchBlt(dc_, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, memory, 0, 0, bitmap.Width(),
             bitmap.Height(), SRCCOPY);
  // The previous object is put back so the bitmap is no longer selected when the memory context is
  // deleted.
  SelectObject(memory, old);
  DeleteDC(memory);
}

}  // namespace vcl
