#pragma once
// Rows that show their value as a picture: a colour of the drawing's
// palette, a line type, the block of a symbol.

#include <cstdint>

#include "model/properties/value_row.h"
#include "platform/win/windef.h"

class ColorPalette;
class XBlock;

// A palette index, -1 undefined. The palette comes from the parent window
// (UM_GETPALETTE); without one the row paints and edits nothing.
class ColorProperty : public ValueRow<int16_t> {
 public:
  ColorProperty(int16_t id, const char* name, int16_t* value, unsigned char flags, owl::TWindow* parent = nullptr,
                unsigned paletteMessage = 0);
  int GetHeight() const override { return 25; }
  void PaintValue(owl::TDC& dc, const owl::TRect& cell, bool pressed) override;
  owl::TWindow* CreateEditor(const owl::TRect& cell) override;
  ColorPalette* Palette() const { return palette_; }

 private:
  ColorPalette* palette_ = nullptr;
};

// A line type 0 to 4 (the pen styles solid to dash-dot-dot), 255 undefined.
class LineTypeProperty : public ValueRow<char> {
 public:
  static constexpr int kLineTypes = 5;
  LineTypeProperty(int16_t id, const char* name, char* value, unsigned char flags, owl::TWindow* parent = nullptr);
  int GetHeight() const override { return 25; }
  void PaintValue(owl::TDC& dc, const owl::TRect& cell, bool pressed) override;
  owl::TWindow* CreateEditor(const owl::TRect& cell) override;
};

// The sample of a line type: the background filled, a line across the
// middle in the line colour with the gaps in the background colour.
void DrawLineSample(owl::TDC& dc, const owl::TRect& rect, int lineType, COLORREF background, COLORREF line);

// The block a symbol places, null undefined. The block chooser that edits
// it lives with the drawing windows, which install its factory at
// start-up; without one the row cannot be edited.
class SybProperty : public ValueRow<XBlock*> {
 public:
  // The chooser over the cell, or null (outside a drawing window).
  using EditorFactory = owl::TWindow* (*)(SybProperty& row, const owl::TRect& cell);
  // Returns the previous factory.
  static EditorFactory SetEditorFactory(EditorFactory factory);

  SybProperty(int16_t id, const char* name, XBlock** value, unsigned char flags, owl::TWindow* parent = nullptr);
  void PaintValue(owl::TDC& dc, const owl::TRect& cell, bool pressed) override;
  owl::TWindow* CreateEditor(const owl::TRect& cell) override;
};

// The text that names a block: its name, and for a block of a library
// file "@" and the file name as entered.
Vexa::String BlockItemText(const XBlock& block);
