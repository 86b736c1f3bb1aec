#pragma once
// One entry of a drawing's colour palette: a colour and its name.

#include "model/vexa_string.h"
#include "platform/win/windef.h"

class ColorItem {
 public:
  ColorItem() = default;
  // The entry keeps its own copy of name.
  ColorItem(COLORREF color, const char* name) : Color(color), Name(name) {}

  COLORREF Color = 0;
  Vexa::String Name;
};
