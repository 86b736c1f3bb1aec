#pragma once
// The defaults of new texts: font, size and layout. A construction document
// holds one for texts and one inside its dimension defaults; they start
// from built-in values and [TextInfo] and travel in the drawing file.

#include <cstdint>

namespace Vexa {
class UFile;
}

namespace Info {

class TextInfo {
 public:
  static constexpr int FontNameSize = 32;  // terminator included
  static constexpr int RecordSize = 58;

  TextInfo();

  // [TextInfo]. A missing key keeps the current value; so does an empty
  // font name.
  void ReadIni();
  void WriteIni() const;
  // The same keys, each prefixed with keyPrefix, in another section.
  void ReadIni(const char* section, const char* keyPrefix);
  void WriteIni(const char* section, const char* keyPrefix) const;

  // Copies at most FontNameSize - 1 characters and clears the rest.
  void SetFontName(const char* name);

  // The drawing-file record: the font name in 32 bytes, zero after its
  // end, then the numbers field by field.
  void Write(Vexa::UFile& file) const;
  // A font name without terminator is cut to FontNameSize - 1 characters.
  void Read(Vexa::UFile& file);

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
