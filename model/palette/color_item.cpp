#include "model/palette/color_item.h"

#include "platform/owl/dc.h"

namespace {

constexpr int kSwatchWidth = 25;  // from the cell's left edge to the name's area

}  // namespace

void ColorItem::Draw(owl::TDC& dc, owl::TRect& cell, owl::TColor textColor, owl::TColor backColor) const {
  {
    const owl::TPen frame(owl::TColor::Black, 1);
    const owl::TBrush fill(Color);
    const int saved = dc.SaveDC();
    dc.SelectObject(frame);
    dc.SelectObject(fill);
    dc.Rectangle(cell.left + 1, cell.top + 1, cell.left + kSwatchWidth, cell.bottom - 1);
    dc.RestoreDC(saved);
  }
  cell.left += kSwatchWidth;
  dc.SetBkColor(backColor);
  dc.SetTextColor(textColor);
  // The name goes at (left of the swatch + 30, top + 1), opaque and clipped
  // to the cell right of the swatch, once the platform layer has text output.
}
