/*
 * These are the owner-drawn drop-downs of the colour and line-type rows. SetupWindow fills the box
 * with item data instead of strings: palette entry addresses, or line types 0 to 4. It then
 * selects the row's value when that value is in range and ends with FinishSetup. DrawItem paints
 * each item from its data, and StoreSelection writes the chosen index back on commit.
 */
#include "model/properties/picture_edits.h"

#include <algorithm>

#include "model/palette/color_palette.h"
#include "model/properties/picture_rows.h"
#include "platform/owl/dc.h"
#include "platform/win/winctrl.h"
#include "platform/win/wingdi.h"

COLORREF PrepareEditItem(HDC, const DRAWITEMSTRUCT& draw, owl::TRect& rect, COLORREF& back) {
  // For example, rcItem from top 10 to bottom 35 becomes a rectangle from 11 to 34.
  rect = owl::TRect(draw.rcItem.left, draw.rcItem.top + 1, draw.rcItem.right, draw.rcItem.bottom - 1);
  bool focused = (draw.itemState & ODS_FOCUS) != 0;
  // Only the focus bit picks the colours; no other item state changes them.
  back = GetSysColor(focused ? COLOR_HIGHLIGHT : COLOR_WINDOW);
  return GetSysColor(focused ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
}

// The box starts 2 pixels left of and above the cell and is 2 wider; a cell 25 high gives items 23
// high.
ColorEdit::ColorEdit(owl::TWindow* listBox, ColorProperty* row, const owl::TRect& cell)
    : PropertyEditCB(listBox, row, cell.left - 2, cell.top - 2, cell.right - cell.left + 2,
                     cell.bottom - cell.top - 2, true),
      itemHeight_(cell.bottom - cell.top - 2) {}

void ColorEdit::SetupWindow() {
  PropertyEditCB::SetupWindow();
  auto* row = static_cast<ColorProperty*>(row_);
  ColorPalette& palette = *row->Palette();
  for (short i = 0; i < palette.Count(); ++i)
    SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(&palette[i]));
  int16_t index = row->Value();
  // An index outside the palette, the undefined -1 included, selects nothing.
  SetSelIndex(index >= 0 && index < palette.Count() ? index : -1);
  FinishSetup(itemHeight_);
}

int ColorEdit::ItemsWidth(HDC dc) const {
  const ColorPalette& palette = *static_cast<ColorProperty*>(row_)->Palette();
  const owl::TDC context(dc);
  int widest = 0;
  for (short i = 0; i < palette.Count(); ++i) widest = std::max(widest, palette[i].Width(context));
  return widest;
}

void ColorEdit::DrawItem(DRAWITEMSTRUCT& draw) {
  auto* item = reinterpret_cast<const ColorItem*>(draw.itemData);
  if (static_cast<int>(draw.itemID) < 0 || !item) return;
  owl::TRect rect;
  COLORREF back;
  COLORREF text = PrepareEditItem(draw.hDC, draw, rect, back);
  owl::TDC dc(draw.hDC);
  item->Draw(dc, rect, text, back);
}

void ColorEdit::StoreSelection() {
  auto* row = static_cast<ColorProperty*>(row_);
  int index = GetSelIndex();
  if (index < 0) return;
  // Picking the value the row already holds writes nothing, unless the row was already marked
  // modified.
  if (index != row->Value()) row->SetModified(true);
  if (row->IsModified()) row->Value() = static_cast<int16_t>(index);
}

LineTypeEdit::LineTypeEdit(owl::TWindow* listBox, LineTypeProperty* row, const owl::TRect& cell)
    : PropertyEditCB(listBox, row, cell.left - 2, cell.top - 2, cell.right - cell.left + 2,
                     cell.bottom - cell.top - 2, true),
      itemHeight_(cell.bottom - cell.top - 2) {}

void LineTypeEdit::SetupWindow() {
  PropertyEditCB::SetupWindow();
  auto* row = static_cast<LineTypeProperty*>(row_);
  for (int type = 0; type < LineTypeProperty::kLineTypes; ++type) SendMessage(CB_ADDSTRING, 0, type);
  auto value = static_cast<unsigned char>(row->Value());
  // Read unsigned, the undefined 255 falls past the range, so nothing is selected.
  SetSelIndex(value < LineTypeProperty::kLineTypes ? value : -1);
  FinishSetup(itemHeight_);
}

void LineTypeEdit::DrawItem(DRAWITEMSTRUCT& draw) {
  if (static_cast<int>(draw.itemID) < 0 || draw.itemData >= LineTypeProperty::kLineTypes) return;
  owl::TRect rect;
  COLORREF back;
  COLORREF line = PrepareEditItem(draw.hDC, draw, rect, back);
  owl::TDC dc(draw.hDC);
  DrawLineSample(dc, rect, static_cast<int>(draw.itemData), back, line);
}

void LineTypeEdit::StoreSelection() {
  auto* row = static_cast<LineTypeProperty*>(row_);
  int index = GetSelIndex();
  if (index < 0) return;
  if (static_cast<char>(index) != row->Value()) row->SetModified(true);
  if (row->IsModified()) row->Value() = static_cast<char>(index);
}
