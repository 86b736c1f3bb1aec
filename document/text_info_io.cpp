#include "document/text_info.h"

#include <cstring>

#include "document/ini_keys.h"
#include "model/ini_file.h"
#include "model/ufile.h"

namespace Info {

namespace {

constexpr const char* kSection = "TextInfo";

// The first FontNameSize - 1 characters of name, zeros after them.
void CopyFontName(char (&out)[TextInfo::FontNameSize], const char* name) {
  char copy[TextInfo::FontNameSize] = {};
  std::memcpy(copy, name, strnlen(name, TextInfo::FontNameSize - 1));
  std::memcpy(out, copy, sizeof copy);
}

}  // namespace

TextInfo::TextInfo() { SetFontName("Arial"); }

void TextInfo::ReadIni() { ReadIni(kSection, ""); }

void TextInfo::WriteIni() const { WriteIni(kSection, ""); }

void TextInfo::ReadIni(const char* section, const char* keyPrefix) {
  const IniKeys keys(section, keyPrefix);
  char name[Vexa::IniStringSize];
  keys.ReadString("fontName", name);
  if (name[0] != '\0') SetFontName(name);
  keys.ReadInt("type", type);
  keys.ReadDouble("height", height);
  keys.ReadInt("charWidth", charWidth);
  keys.ReadInt("dist", charSpacing);
  keys.ReadDouble("lineSpacing", lineSpacing);
  keys.ReadInt("just", justification);
  keys.ReadInt("dir", direction);
  keys.ReadInt("italics", italic);
  keys.ReadInt("prop", proportional);
  keys.ReadInt("add", decoration);
}

void TextInfo::WriteIni(const char* section, const char* keyPrefix) const {
  const IniKeys keys(section, keyPrefix);
  char name[FontNameSize];
  CopyFontName(name, fontName);
  keys.WriteString("fontName", name);
  keys.WriteInt("type", type);
  keys.WriteDouble("height", height);
  keys.WriteInt("charWidth", charWidth);
  keys.WriteInt("dist", charSpacing);
  keys.WriteDouble("lineSpacing", lineSpacing);
  keys.WriteInt("just", justification);
  keys.WriteInt("dir", direction);
  keys.WriteInt("italics", italic);
  keys.WriteInt("prop", proportional);
  keys.WriteInt("add", decoration);
}

void TextInfo::SetFontName(const char* name) { CopyFontName(fontName, name); }

void TextInfo::Write(Vexa::UFile& file) const {
  // Only the name goes out; whatever the array holds behind it does not.
  char name[FontNameSize];
  CopyFontName(name, fontName);
  file.Write(name, FontNameSize);
  file.WriteValue(type);
  file.WriteValue(height);
  file.WriteValue(charWidth);
  file.WriteValue(charSpacing);
  file.WriteValue(lineSpacing);
  file.WriteValue(justification);
  file.WriteValue(direction);
  file.WriteValue(italic);
  file.WriteValue(proportional);
  file.WriteValue(decoration);
}

void TextInfo::Read(Vexa::UFile& file) {
  char name[FontNameSize];
  file.Read(name, FontNameSize);
  name[FontNameSize - 1] = '\0';
  SetFontName(name);
  type = file.ReadValue<unsigned char>();
  height = file.ReadValue<double>();
  charWidth = file.ReadValue<int16_t>();
  charSpacing = file.ReadValue<int16_t>();
  lineSpacing = file.ReadValue<double>();
  justification = file.ReadValue<unsigned char>();
  direction = file.ReadValue<unsigned char>();
  italic = file.ReadValue<unsigned char>();
  proportional = file.ReadValue<unsigned char>();
  decoration = file.ReadValue<unsigned char>();
}

}  // namespace Info
