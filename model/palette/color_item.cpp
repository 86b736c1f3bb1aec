#include "model/palette/color_item.h"

#include <cstring>

#include "platform/owl/dc.h"

namespace {

constexpr int kSwatchWidth = 25;  // from the cell's left edge to the name's area
constexpr int kNameIndent = 30;   // from the cell's left edge to the name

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
  // Opaque over the rest of the cell, so that a row drawn over another
  // leaves nothing of the longer name before it.
  dc.ExtTextOut(cell.left - kSwatchWidth + kNameIndent, cell.top + 1, ETO_OPAQUE | ETO_CLIPPED, &cell, Name.CStr());
}

int ColorItem::Width(const owl::TDC& dc) const {
  const char* name = Name.CStr();
  return kNameIndent + dc.GetTextExtent(name, static_cast<int>(std::strlen(name))).cx;
}
