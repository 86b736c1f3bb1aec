#pragma once
// Letter case of CP1250 text, independent of the user's locale. Names in
// settings files and on disk are compared with it.

#include <string_view>

namespace cp1250 {

// The lower-case form of a CP1250 letter (ASCII and the accented letters of
// the code page); every other byte is returned unchanged.
char ToLower(char c);

bool EqualNoCase(std::string_view a, std::string_view b);

// Orders names as a Slovenian reader expects, without regard to case and
// whatever the user's locale: Č and Ć after C, Đ after D, Š after S, Ž
// after Z; other accented letters after every plain one. Negative, 0 or
// positive as strcmp.
int CompareNoCase(std::string_view a, std::string_view b);

}  // namespace cp1250
