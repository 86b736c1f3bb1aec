#pragma once
// TColorBtn: a bit button whose glyph is a swatch of its colour (a rounded
// square in a black frame), for forms that let the user pick colours.

#include "platform/vcl/buttons.h"

namespace vcl {

class TColorBtn : public TBitBtn {
 public:
  // White until a colour is set.
  explicit TColorBtn(TComponent* owner);

  TColor Color() const { return color_; }
  // Stores the colour and paints a new 20 x 20 glyph of it.
  void SetColor(TColor color);

  static const TPropertyTable& Properties();
  const TPropertyTable& GetProperties() const override { return Properties(); }
  const char* ClassName() const override { return "TColorBtn"; }

 private:
  TColor color_ = clBlack;
};

}  // namespace vcl
