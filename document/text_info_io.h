#pragma once
// The text defaults in the settings file ([TextInfo], or prefixed keys of
// another section) and in the drawing file.

#include "model/defaults/text_info.h"

namespace Vexa {
class UFile;
}

namespace Info {

inline constexpr int TextInfoRecordSize = 58;

// [TextInfo]. A missing key keeps the current value; so does an empty font
// name.
void ReadIni(TextInfo& text);
void WriteIni(const TextInfo& text);
// The same keys, each prefixed with keyPrefix, in another section.
void ReadIni(TextInfo& text, const char* section, const char* keyPrefix);
void WriteIni(const TextInfo& text, const char* section, const char* keyPrefix);

// The drawing-file record: the font name in 32 bytes, zero after its end,
// then the numbers field by field.
void WriteRecord(Vexa::UFile& file, const TextInfo& text);
// A font name without terminator is cut to FontNameSize - 1 characters.
void ReadRecord(Vexa::UFile& file, TextInfo& text);

}  // namespace Info
