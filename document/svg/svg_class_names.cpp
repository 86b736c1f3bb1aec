/*
 * Builds the CSS class names used by both the SVG elements and the stylesheet. Digits are spelled
 * as letters so that no name begins with a digit, which a CSS class selector cannot start with.
 */
#include "document/svg/svg_class_names.h"

#include <cctype>
#include <cstdio>

namespace svg {
namespace {

constexpr char kDigitLetters[] = "ghijklmnop";

// Digits of the first `count` characters become letters.
void SpellDigits(std::string& text, size_t count) {
  for (size_t i = 0; i < text.size() && i < count; ++i)
    if (text[i] >= '0' && text[i] <= '9') text[i] = kDigitLetters[text[i] - '0'];
}

}  // namespace

std::string ColorClassName(owl::TColor color, ColorForm form) {
  char hex[16];
  // %.6lx pads to at least six lowercase hex digits. For example, the value 0x12ab3 gives "012ab3"
  // and then "ghiabj"; Fill gives "ghiabjf" and Window gives "winghiabj".
  std::snprintf(hex, sizeof hex, "%.6lx", static_cast<unsigned long>(color.GetValue()));
  std::string name(hex);
  SpellDigits(name, 6);
  if (form == ColorForm::Fill) name += 'f';
  if (form == ColorForm::Window) name.insert(0, "win");
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

std::string LineTypeClassName(int lineType) {
  std::string name = std::to_string(lineType);
  // Every digit is spelled: 12 gives "hi", and -3 gives "-j".
  SpellDigits(name, name.size());
  return name;
}

}  // namespace svg
