#include "model/palette/color_palette.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "model/ini_file.h"
#include "model/palette/palette_keys.h"
#include "model/ufile.h"
#include "model/model_messages.h"
#include "model/vexa_string.h"

namespace {

constexpr const char* kSection = "ColorPalette";

}  // namespace

ColorPalette::ColorPalette() { ReadIni(); }

int16_t BlackIndex(const ColorPalette* palette) {
  constexpr int16_t kOlderBlack = 8;
  if (!palette) return kOlderBlack;
  auto isBlack = [palette](int i) { return (COLORREF((*palette)[i].Color) & 0xFFFFFF) == 0; };
  if (palette->Count() > kOlderBlack && isBlack(kOlderBlack)) return kOlderBlack;
  for (int i = 0; i < palette->Count(); ++i)
    if (isBlack(i)) return static_cast<int16_t>(i);
  return kOlderBlack;
}

void ColorPalette::ReadIni() {
  const std::vector<std::string> names = Vexa::IniReadKeyNames(kSection);
  if (names.empty()) return;
  Flush();
  for (const std::string& name : names) {
    // A palette holds at most MaxCount entries; further keys could not be
    // reached by an index.
    if (Count() == MaxCount) break;
    char value[Vexa::IniStringSize];
    Vexa::IniReadString(value, kSection, name.c_str(), "");
    char* end = nullptr;
    const long color = std::strtol(value, &end, 0);
    if (*end != '\0') {
      // Every new drawing reads the palette: one bad value must not stop
      // them all, so the user is told and the drawing keeps what was read.
      ShowModelMessage(Vexa::String(151, "Napaka").CStr(), "Invalid color in INI file.");
      return;
    }
    Append(ColorItem(static_cast<COLORREF>(color), name.c_str()));
  }
}

int ColorPalette::WriteIni() const {
  for (const std::string& name : Vexa::IniReadKeyNames(kSection)) Vexa::IniWriteString(kSection, name.c_str(), nullptr);
  const std::vector<std::string> keys = PaletteKeys(*this);
  int written = 0;
  for (int i = 0; i < Count(); ++i) {
    // A system colour is written as the colour it shows now.
    char value[Vexa::IniNumberSize];
    std::snprintf(value, sizeof value, "0x%06lX", static_cast<unsigned long>((*this)[i].Color.Rgb()));
    if (Vexa::IniWriteString(kSection, keys[i].c_str(), value)) ++written;
  }
  return written;
}

void ColorPalette::Write(Vexa::UFile& file) const {
  file.WriteValue<int16_t>(Count());
  for (const ColorItem& item : *this) {
    file.WriteString(item.Name.CStr());
    file.WriteValue<uint32_t>(item.Color);
  }
}

void ColorPalette::Read(Vexa::UFile& file) {
  Flush();
  const int16_t count = file.ReadValue<int16_t>();
  for (int i = 0; i < count; ++i) {
    ColorItem item;
    file.ReadString(item.Name);
    item.Color = file.ReadValue<uint32_t>();
    Append(std::move(item));
  }
}
