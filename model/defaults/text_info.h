#pragma once
// The defaults of new texts: font, size and layout. A construction document
// holds one for texts and one inside its dimension defaults; the document
// reads them from [TextInfo] and keeps them in the drawing file.

#include <array>
#include <cstdint>

namespace Info {

class TextInfo {
 public:
  static constexpr int FontNameSize = 32;  // terminator included

  TextInfo();

  // Copies at most FontNameSize - 1 characters and clears the rest.
  void SetFontName(const char* name);
  // The name with zeros after its end, whatever the array holds there.
  std::array<char, FontNameSize> CleanFontName() const;

  char fontName[FontNameSize] = {};
  unsigned char type = 1;  // 0 vector font (".DAT"), 1 TrueType
  double height = 4.0;     // millimetres
  int16_t charWidth = 50;    // per cent
  int16_t charSpacing = 15;  // per cent
  double lineSpacing = 1.0;
  unsigned char justification = 0;
  unsigned char direction = 0;
  unsigned char italic = 0;
  unsigned char proportional = 0;
  unsigned char decoration = 0;
};

}  // namespace Info
