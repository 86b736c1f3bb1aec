#pragma once
// Class names shared by the SVG elements and the stylesheet. A colour's
// class is its colour value in hexadecimal with the first six digits
// turned into letters (0 -> g ... 9 -> p); a line type's class is its number
// spelled the same way.

#include <string>

#include "platform/owl/color.h"

namespace svg {

enum class ColorForm {
  Stroke,  // the plain name: stroke colour of lines
  Fill,    // name + "f": fill colour of filled arrows and solid hatches
  Window,  // "win" + name: filled and stroked TrueType texts
};

std::string ColorClassName(owl::TColor color, ColorForm form);
std::string LineTypeClassName(int lineType);

}  // namespace svg
