#pragma once
// A property row for a colour value: a swatch in the cell, and the system
// colour chooser as its editor. Custom colours picked in the chooser are
// offered again in every later chooser of the run.

#include "model/properties/property_box.h"
#include "platform/owl/choose_color_dialog.h"
#include "platform/owl/color.h"

namespace Vexa {

class TColorProperty : public PropertyBox {
 public:
  // The undefined colour: several objects with different colours, or none yet.
  static constexpr COLORREF kUndefined = 0x0100FFFF;

  TColorProperty(int16_t id, const char* name, owl::TColor* value, unsigned char flags);

  int GetHeight() const override { return 25; }
  void PaintValue(owl::TDC& dc, const owl::TRect& cell, bool pressed) override;
  // Runs the chooser modally here (it is no window of its own) and hands
  // its result to EditorClosed; there is no editor window to return.
  owl::TWindow* CreateEditor(const owl::TRect& cell) override;
  void EditorClosed(int result) override;
  void* TakeValue(const void* source) override;
  void GetValue(void* destination) override;
  bool Equals(const void* value) override;
  void Clear() override { Value() = owl::TColor(kUndefined); }
  bool IsClear() override { return Value().GetValue() == kUndefined; }

  // The 16 custom colours shared by every colour row.
  static COLORREF* CustomColors();

 private:
  owl::TColor& Value();

  owl::TColor own_;
  owl::TChooseColorDialog::TData chooser_;
};

}  // namespace Vexa
