/*
 * Reads and writes TextInfo defaults in two forms: settings-file keys through IniKeys, under
 * [TextInfo] or with a prefix in another section, and a fixed binary record through UFile. The
 * record carries no field tags, so ReadRecord must take exactly the fields, types and order that
 * WriteRecord writes, and the two change together.
 */
#include "document/text_info_io.h"

#include "document/ini_keys.h"
#include "model/ini_file.h"
#include "model/ufile.h"

namespace Info {

namespace {

constexpr const char* kSection = "TextInfo";

}  // namespace

// An empty prefix makes the keys bare names such as "height" in [TextInfo].
void ReadIni(TextInfo& text) { ReadIni(text, kSection, ""); }

void WriteIni(const TextInfo& text) { WriteIni(text, kSection, ""); }

void ReadIni(TextInfo& text, const char* section, const char* keyPrefix) {
  const IniKeys keys(section, keyPrefix);
  char name[Vexa::IniStringSize];
  keys.ReadString("fontName", name);
  if (name[0] != '\0') text.SetFontName(name);
  keys.ReadInt("type", text.type);
  keys.ReadPositiveDouble("height", text.height);
  keys.ReadPositiveInt("charWidth", text.charWidth);
  keys.ReadInt("dist", text.charSpacing);
  keys.ReadDouble("lineSpacing", text.lineSpacing);
  keys.ReadInt("just", text.justification);
  keys.ReadInt("dir", text.direction);
  keys.ReadInt("italics", text.italic);
  keys.ReadInt("prop", text.proportional);
  keys.ReadInt("add", text.decoration);
}

void WriteIni(const TextInfo& text, const char* section, const char* keyPrefix) {
  const IniKeys keys(section, keyPrefix);
  keys.WriteString("fontName", text.CleanFontName().data());
  keys.WriteInt("type", text.type);
  keys.WriteDouble("height", text.height);
  keys.WriteInt("charWidth", text.charWidth);
  keys.WriteInt("dist", text.charSpacing);
  keys.WriteDouble("lineSpacing", text.lineSpacing);
  keys.WriteInt("just", text.justification);
  keys.WriteInt("dir", text.direction);
  keys.WriteInt("italics", text.italic);
  keys.WriteInt("prop", text.proportional);
  keys.WriteInt("add", text.decoration);
}

void WriteRecord(Vexa::UFile& file, const TextInfo& text) {
  // Only the name goes out; whatever the array holds behind it does not.
  file.Write(text.CleanFontName().data(), TextInfo::FontNameSize);
  file.WriteValue(text.type);
  file.WriteValue(text.height);
  file.WriteValue(text.charWidth);
  file.WriteValue(text.charSpacing);
  file.WriteValue(text.lineSpacing);
  file.WriteValue(text.justification);
  file.WriteValue(text.direction);
  file.WriteValue(text.italic);
  file.WriteValue(text.proportional);
  file.WriteValue(text.decoration);
}

void ReadRecord(Vexa::UFile& file, TextInfo& text) {
  char name[TextInfo::FontNameSize];
  file.Read(name, TextInfo::FontNameSize);
  // The stored bytes may hold no terminator; forcing one in the last byte keeps SetFontName within
  // the buffer.
  name[TextInfo::FontNameSize - 1] = '\0';
  text.SetFontName(name);
  // These read widths fix the layout: 32 name bytes, 1 for type, 8 for height, 2 each for
  // charWidth and charSpacing, 8 for lineSpacing and 1 for each of the last five fields give 32 +
  // 1 + 8 + 2 + 2 + 8 + 5 = 58 bytes, the TextInfoRecordSize.
  text.type = file.ReadValue<unsigned char>();
  text.height = file.ReadValue<double>();
  text.charWidth = file.ReadValue<int16_t>();
  text.charSpacing = file.ReadValue<int16_t>();
  text.lineSpacing = file.ReadValue<double>();
  text.justification = file.ReadValue<unsigned char>();
  text.direction = file.ReadValue<unsigned char>();
  text.italic = file.ReadValue<unsigned char>();
  text.proportional = file.ReadValue<unsigned char>();
  text.decoration = file.ReadValue<unsigned char>();
}

}  // namespace Info
