/*
 * Builds TColorBtn's glyph. SetColor stores the colour and draws a 20 x 20 bitmap of button-face
 * colour holding a rounded square of that colour in a 3-pixel black frame, then gives the bitmap
 * to the inherited Glyph. A layout's Color property goes through SetColor too.
 */
#include "platform/vcl/color_btn.h"

#include "platform/vcl/canvas.h"
#include "platform/vcl/property_helpers.h"

namespace vcl {

using namespace props;

TColorBtn::TColorBtn(TComponent* owner) : TBitBtn(owner) { SetColor(clWhite); }

void TColorBtn::SetColor(TColor color) {
  color_ = color;
  constexpr int kSide = 20;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, kSide, kSide);
  // The screen context is only needed to make compatible objects, so it is released at once.
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(memory, bitmap);
  TCanvas canvas(memory);
  canvas.Brush.Color = clBtnFace;
  canvas.FillRect(RECT{0, 0, kSide, kSide});
  canvas.Pen.Color = clBlack;
  canvas.Pen.Width = 3;
  canvas.Brush.Color = color;
  canvas.RoundRect(2, 2, 14, 14, 4, 2);
  // The bitmap is deselected before the memory context is deleted, so it can be handed to Glyph.
  SelectObject(memory, old);
  DeleteDC(memory);
  Glyph.Assign(bitmap, kSide, kSide);
  // Repaints only when a window exists; otherwise the new glyph shows on first paint.
  if (HandleAllocated()) Invalidate();
}

const TPropertyTable& TColorBtn::Properties() {
  static const TPropertyInfo own[] = {
      {"Color", Kind::Color, nullptr, [](TComponent& c, const LayoutValue& v) { static_cast<TColorBtn&>(c).SetColor(ColorOf(v)); }},
  };
  static const TPropertyTable table{own, &TBitBtn::Properties()};
  return table;
}

}  // namespace vcl
