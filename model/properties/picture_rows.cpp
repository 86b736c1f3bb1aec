/*
 * These rows paint their value as a picture instead of text: a palette colour, a line type, or the
 * block a symbol places. PaintValue draws only a value it can show and otherwise leaves the cell
 * alone. CreateEditor returns the colour or line-type drop-down; for symbols it returns whatever
 * the factory installed through SetEditorFactory gives. DrawLineSample serves both the line-type
 * row and its drop-down.
 */
#include "model/properties/picture_rows.h"

#include <cstring>

#include "model/blocks/ext_x_block_list.h"
#include "model/blocks/x_block.h"
#include "model/palette/color_palette.h"
#include "model/properties/picture_edits.h"
#include "platform/owl/dc.h"
#include "platform/owl/window.h"
#include "platform/win/wingdi.h"

ColorProperty::ColorProperty(int16_t id, const char* name, int16_t* value, unsigned char flags, owl::TWindow* parent,
                             unsigned paletteMessage)
    : ValueRow(UndefinedValue<int16_t>(), id, name, value, flags) {
  // The parent gets the row itself in lParam and answers with the palette's address; an answer of
  // 0 leaves the palette null.
  if (parent && paletteMessage)
    palette_ = reinterpret_cast<ColorPalette*>(parent->SendMessage(paletteMessage, 0, reinterpret_cast<LPARAM>(this)));
}

void ColorProperty::PaintValue(owl::TDC& dc, const owl::TRect& cell, bool) {
  if (!palette_ || IsClear()) return;
  int16_t index = Value();
  // An index outside the palette, such as the undefined -1, paints nothing.
  if (index < 0 || index >= palette_->Count()) return;
  owl::TRect rect = cell;
  (*palette_)[index].Draw(dc, rect, GetSysColor(COLOR_BTNTEXT), GetSysColor(COLOR_BTNFACE));
}

owl::TWindow* ColorProperty::CreateEditor(const owl::TRect& cell) {
  // Without a palette there is nothing to choose from.
  if (!palette_) return nullptr;
  return new ColorEdit(Window(), this, cell);
}

LineTypeProperty::LineTypeProperty(int16_t id, const char* name, char* value, unsigned char flags, owl::TWindow*)
    : ValueRow(UndefinedValue<char>(), id, name, value, flags) {}

void LineTypeProperty::PaintValue(owl::TDC& dc, const owl::TRect& cell, bool) {
  auto type = static_cast<unsigned char>(Value());
  if (type >= kLineTypes) return;
  DrawLineSample(dc, cell, type, GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNTEXT));
}

owl::TWindow* LineTypeProperty::CreateEditor(const owl::TRect& cell) { return new LineTypeEdit(Window(), this, cell); }

void DrawLineSample(owl::TDC& dc, const owl::TRect& rect, int lineType, COLORREF background, COLORREF line) {
  HBRUSH brush = CreateSolidBrush(background);
  HPEN fillPen = CreatePen(PS_SOLID, 0, background);
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  HGDIOBJ oldPen = SelectObject(dc, fillPen);
  // The pen and brush are both in the background colour, so Rectangle clears the whole rectangle
  // first.
  Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
  COLORREF oldBack = SetBkColor(dc, background);
  int oldMode = SetBkMode(dc, OPAQUE);
  // Width 0 gives a one-pixel pen, and only such thin pens draw the dashed and dotted styles.
  HPEN pen = CreatePen(lineType, 0, line);
  SelectObject(dc, pen);
  // For a rectangle from top 10 to bottom 35, y is 22; the line runs from left+1 to right-2.
  int y = (rect.top + rect.bottom) / 2;
  MoveToEx(dc, rect.left + 1, y, nullptr);
  LineTo(dc, rect.right - 2, y);
  // The old pen and brush go back in before the new ones are deleted, so no deleted object stays
  // selected into the DC.
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  SetBkMode(dc, oldMode);
  SetBkColor(dc, oldBack);
  DeleteObject(pen);
  DeleteObject(fillPen);
  DeleteObject(brush);
}

namespace {

SybProperty::EditorFactory& SymbolEditorFactory() {
  // Being a function-local static, the factory is null until SetEditorFactory runs.
  static SybProperty::EditorFactory factory = nullptr;
  return factory;
}

}  // namespace

SybProperty::EditorFactory SybProperty::SetEditorFactory(EditorFactory factory) {
  EditorFactory previous = SymbolEditorFactory();
  SymbolEditorFactory() = factory;
  return previous;
}

SybProperty::SybProperty(int16_t id, const char* name, XBlock** value, unsigned char flags, owl::TWindow*)
    : ValueRow(nullptr, id, name, value, flags) {}

Vexa::String BlockItemText(const XBlock& block) {
  // A null name gives an empty string. A block whose owner list is not a library gets no "@" part,
  // while "Door" in a library entered as furniture shows "Door@furniture".
  Vexa::String text(block.name.CStr() ? block.name.CStr() : "");
  if (auto* library = dynamic_cast<const ExtXBlockList*>(block.OwnerList())) {
    text.Append("@");
    text.Append(library->NameAsEntered().CStr() ? library->NameAsEntered().CStr() : "");
  }
  return text;
}

void SybProperty::PaintValue(owl::TDC& dc, const owl::TRect& cell, bool) {
  XBlock* block = Value();
  if (!block) return;
  Vexa::String text = BlockItemText(*block);
  COLORREF previous = SetTextColor(dc, RGB(0, 0, 128));
  ExtTextOut(dc, cell.left + 2, cell.top + 1, ETO_OPAQUE | ETO_CLIPPED, &cell, text.CStr(),
             static_cast<UINT>(std::strlen(text.CStr())), nullptr);
  SetTextColor(dc, previous);
}

owl::TWindow* SybProperty::CreateEditor(const owl::TRect& cell) {
  EditorFactory factory = SymbolEditorFactory();
  return factory ? factory(*this, cell) : nullptr;
}
