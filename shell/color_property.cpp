/*
 * Shows and edits a colour property. PaintValue draws the value as a black-framed swatch, and
 * nothing for the undefined colour. CreateEditor runs the system colour chooser modally, seeded
 * with the value and the shared custom colours, and EditorClosed writes the pick back only on
 * IDOK, then marks the row modified and repaints it. Value reads and writes through the base's
 * value pointer, or through own_ when there is none, which TakeValue fills.
 */
#include "shell/color_property.h"

#include "model/language_module.h"
#include "platform/owl/dc.h"
#include "platform/owl/gdi_objects.h"
#include "platform/win/commdlg.h"

namespace Vexa {

namespace {

constexpr UINT kChooserCaption = 489;

// Loaded from the language module; the built-in text is used when LoadString finds nothing and
// returns 0.
std::string ChooserCaption() {
  char text[256];
  if (LoadString(LanguageModule(), kChooserCaption, text, sizeof text) > 0) return text;
  return "Barva mreže";
}

}  // namespace

TColorProperty::TColorProperty(int16_t id, const char* name, owl::TColor* value, unsigned char flags)
    : PropertyBox(id, name, value, flags) {}

COLORREF* TColorProperty::CustomColors() {
  // Never saved; each starts as the palette-index form of index 0.
  static COLORREF colors[16] = {0x01000000, 0x01000000, 0x01000000, 0x01000000, 0x01000000, 0x01000000,
                                0x01000000, 0x01000000, 0x01000000, 0x01000000, 0x01000000, 0x01000000,
                                0x01000000, 0x01000000, 0x01000000, 0x01000000};
  return colors;
}

owl::TColor& TColorProperty::Value() {
  void* value = GetValuePtr();
  return value ? *static_cast<owl::TColor*>(value) : own_;
}

void TColorProperty::PaintValue(owl::TDC& dc, const owl::TRect& cell, bool) {
  if (IsClear()) return;
  const owl::TPen frame(owl::TColor::Black, 1);
  const owl::TBrush fill(Value());
  // SaveDC and RestoreDC put the previous pen and brush back before frame and fill are destroyed
  // at scope end.
  const int saved = dc.SaveDC();
  dc.SelectObject(frame);
  dc.SelectObject(fill);
  // Inset one pixel on each side: a cell 20 pixels wide gets an 18-pixel swatch.
  dc.Rectangle(cell.left + 1, cell.top + 1, cell.right - 1, cell.bottom - 1);
  dc.RestoreDC(saved);
}

owl::TWindow* TColorProperty::CreateEditor(const owl::TRect&) {
  chooser_.Color = Value();
  chooser_.CustColors = CustomColors();
  chooser_.Flags = CC_RGBINIT;
  const std::string caption = ChooserCaption();
  owl::TChooseColorDialog dialog(Window(), chooser_, nullptr, caption.c_str());
  // Execute blocks until the chooser closes, so the result is applied before the null return.
  EditorClosed(dialog.Execute());
  return nullptr;
}

void TColorProperty::EditorClosed(int result) {
  if (result != IDOK) return;
  Value() = owl::TColor(chooser_.Color);
  SetModified(true);
  InvalidateWindow();
}

void* TColorProperty::TakeValue(const void* source) {
  if (source) own_ = *static_cast<const owl::TColor*>(source);
  return &own_;
}

void TColorProperty::GetValue(void* destination) {
  if (destination) *static_cast<owl::TColor*>(destination) = Value();
}

bool TColorProperty::Equals(const void* value) {
  // Compares raw COLORREF values, so the undefined colour matches only itself; a null value never
  // matches.
  return value && Value().GetValue() == static_cast<const owl::TColor*>(value)->GetValue();
}

}  // namespace Vexa
