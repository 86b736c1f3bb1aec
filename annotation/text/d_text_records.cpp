// The file record and the memory record of texts.

#include <algorithm>
#include <cmath>
#include <cstring>

#include "annotation/text/d_text.h"
#include "model/memory_record.h"
#include "model/obj_file.h"
#include "model/record_fields.h"

namespace {

// Older files stored TrueType texts in other units; a character width
// beyond 16 bits is cut to the range.
void ConvertOldTrueType(DText& text) {
  // Sets fixed values for proportional and spacing and rescales height, character width and line
  // spacing by constant factors; for example, a height of 10 becomes 13.5 and a character width of
  // 100 becomes 211.
  text.proportional = true;
  text.spacing = 12;
  text.height *= 1.35;
  // Truncating and clamping before the cast keeps the narrowing in range; for example, a width of
  // 20000 gives 42200, which becomes 32767.
  const double width = std::trunc(text.charWidth * 2.11);
  text.charWidth = static_cast<int16_t>(std::clamp(width, -32768.0, 32767.0));
  text.lineSpacing *= 0.74;
}

}  // namespace

// Shared by the file record and the memory record, so both keep the same order: point, double
// height, 16-bit character width, 16-bit spacing.
template <class Out>
void DText::WriteGeometry(Out& out) const {
  WritePoint(out, refPoint);
  out.WriteValue(height);
  out.WriteValue(charWidth);
  out.WriteValue(spacing);
}

// Must read fields in exactly the order WriteGeometry writes them.
template <class In>
void DText::ReadGeometry(In& in) {
  refPoint = ReadPoint(in);
  height = in.template ReadValue<double>();
  charWidth = in.template ReadValue<int16_t>();
  spacing = in.template ReadValue<int16_t>();
}

// Read mirrors this field by field; italic and proportional take 16-bit words here, and the font
// name always takes FontNameSize bytes, however short it is.
void DText::Write(DwgFile& file) const {
  DObject::Write(file);
  WriteGeometry(file);
  WriteAngle(file, angle);
  file.WriteValue(alignment);
  file.WriteValue(direction);
  file.WriteValue(decoration);
  file.WriteValue(static_cast<uint16_t>(italic));
  file.WriteValue(static_cast<uint16_t>(proportional));
  file.WriteValue(lineSpacing);
  file.WriteValue(trueType);
  file.Write(fontName, FontNameSize);
  file.WriteString(text.CStr());
}

// Returns the result of DObject::Read, whatever the text fields hold.
int DText::Read(DwgFile& file) {
  const int result = DObject::Read(file);
  ReadGeometry(file);
  angle = ReadAngle(file);
  alignment = file.ReadValue<uint8_t>();
  direction = file.ReadValue<uint8_t>();
  decoration = file.ReadValue<uint8_t>();
  italic = file.ReadValue<uint16_t>() != 0;
  proportional = file.ReadValue<uint16_t>() != 0;
  lineSpacing = file.ReadValue<double>();
  trueType = file.ReadValue<uint8_t>();
  char name[FontNameSize];
  file.Read(name, FontNameSize);
  name[FontNameSize - 1] = '\0';  // a name may fill all 32 bytes
  SetFontName(name);
  ObtainFont();
  file.ReadString(text);
  // Runs last, after every field has been read, so the converted values replace the proportional
  // and spacing values just read; newer files and vector texts keep their values.
  if (IsTrueType() && file.Version() < ConvertedTrueTypeVersion) ConvertOldTrueType(*this);
  return result;
}

// Adds to size rather than setting it, so a caller can add up several records; it must grow with
// anything Store adds.
void DText::StoreSize(size_t& size) const {
  size += CommonStoreSize() + 16 + 34 + (std::strlen(fontName) + 2) + (std::strlen(text.CStr()) + 2);
}

void DText::Store(Vexa::MemoryWriter& out) const {
  StoreCommon(out);
  WriteGeometry(out);
  StoreAngle(out, angle);
  // The memory record stores these five fields as one byte each, including italic and
  // proportional, which take 16-bit words in the file record; Restore reads them back as bytes.
  for (const uint8_t byte : {alignment, direction, decoration, static_cast<uint8_t>(italic),
                             static_cast<uint8_t>(proportional)})
    out.WriteValue(byte);
  out.WriteValue(lineSpacing);
  out.WriteValue(trueType);
  // Here the font name is a string of its own length, not the fixed block of the file record.
  out.WriteString(fontName);
  out.WriteString(text.CStr());
}

// Always returns 1, unlike Read, which passes on DObject::Read's result.
int DText::Restore(Vexa::MemoryReader& in) {
  RestoreCommon(in);
  ReadGeometry(in);
  angle = RestoreAngle(in);
  alignment = in.ReadValue<uint8_t>();
  direction = in.ReadValue<uint8_t>();
  decoration = in.ReadValue<uint8_t>();
  italic = in.ReadValue<uint8_t>() != 0;
  proportional = in.ReadValue<uint8_t>() != 0;
  lineSpacing = in.ReadValue<double>();
  trueType = in.ReadValue<uint8_t>();
  Vexa::String name;
  in.ReadString(name);
  SetFontName(name.CStr());
  ObtainFont();
  in.ReadString(text);
  return 1;
}
