#include "model/defaults/text_info.h"

#include <cstring>

namespace Info {

namespace {

// The first FontNameSize - 1 characters of name, zeros after them.
std::array<char, TextInfo::FontNameSize> Clean(const char* name) {
  std::array<char, TextInfo::FontNameSize> copy{};
  std::memcpy(copy.data(), name, strnlen(name, TextInfo::FontNameSize - 1));
  return copy;
}

}  // namespace

TextInfo::TextInfo() { SetFontName("Arial"); }

void TextInfo::SetFontName(const char* name) {
  // Through a copy: name may point into fontName.
  const std::array<char, FontNameSize> clean = Clean(name);
  std::memcpy(fontName, clean.data(), FontNameSize);
}

std::array<char, TextInfo::FontNameSize> TextInfo::CleanFontName() const { return Clean(fontName); }

}  // namespace Info
