#pragma once
// TCanvas: drawing on a device context with the form library's pen, brush
// and font.

#include <string>

#include "platform/vcl/graphics.h"

namespace vcl {

struct TPen {
  TColor Color = clBlack;
  int Width = 1;
};

struct TBrush {
  TColor Color = clWhite;
  bool Clear = false;  // bsClear: shapes are not filled
};

class TCanvas {
 public:
  explicit TCanvas(HDC dc = nullptr) : dc_(dc) {}
  HDC Handle() const { return dc_; }
  void SetHandle(HDC dc) { dc_ = dc; }

  TPen Pen;
  TBrush Brush;
  TFont Font;

  void FillRect(const RECT& rect);
  void Rectangle(int left, int top, int right, int bottom);
  void RoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight);
  void MoveTo(int x, int y);
  void LineTo(int x, int y);
  void TextOut(int x, int y, const std::string& text);
  // The text clipped to the rectangle, drawn at (x, y).
  void TextRect(const RECT& rect, int x, int y, const std::string& text);
  int TextWidth(const std::string& text);
  int TextHeight(const std::string& text);
  void StretchDraw(const RECT& rect, const TBitmap& bitmap);

 private:
  // Selects pen, brush and font for one call and restores the context.
  class Selected;
  HDC dc_ = nullptr;
};

}  // namespace vcl
