/*
 * Converts the print record's seven texts to and from numbers and moves the record between the
 * settings file and memory. The table kTexts ties each text to its key, default and kind through a
 * member pointer, and kChecks does the same for the four check states, so every loop walks a
 * table. LoadPrintSettings and ReadPrintValues both judge texts with ParsePrintNumber, while
 * WritePrintSettings stores the texts as they stand and the checks as 0 or 1.
 */
#include "shell/print_settings.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

#include "model/ini_file.h"

namespace {

constexpr const char* kSection = "Print";
// The check states go under the name the program has always written.
constexpr const char* kUpperSection = "PRINT";
constexpr double kLengthLimit = 10000;

struct TextKey {
  const char* key;
  const char* defaultValue;
  PrintField field;
  char (PrintSettings::*text)[PrintSettings::kNumberLength];
};

// ReadPrintValues maps these rows by index (0 left margin ... 6 scale), and `wrong` reports that
// index, so the row order must stay as it is.
constexpr TextKey kTexts[] = {
    {"leftMargin", "25.0", PrintField::Margin, &PrintSettings::leftMargin},
    {"rightMargin", "25.0", PrintField::Margin, &PrintSettings::rightMargin},
    {"topMargin", "25.0", PrintField::Margin, &PrintSettings::topMargin},
    {"bottomMargin", "25.0", PrintField::Margin, &PrintSettings::bottomMargin},
    {"X", "0.0", PrintField::Origin, &PrintSettings::x},
    {"Y", "0.0", PrintField::Origin, &PrintSettings::y},
    {"scale", "1.0", PrintField::Scale, &PrintSettings::scale},
};

struct CheckKey {
  const char* section;
  const char* key;
  uint16_t PrintSettings::*state;
};

constexpr CheckKey kChecks[] = {
    {kSection, "fit", &PrintSettings::fit},
    {kSection, "center", &PrintSettings::center},
    {kUpperSection, "black", &PrintSettings::black},
    {kUpperSection, "frame", &PrintSettings::frame},
};

// strncpy leaves a text of 19 or more characters unterminated, so the last byte is set to NUL: a
// 25-character text keeps its first 19.
void Copy(char (&field)[PrintSettings::kNumberLength], const char* text) {
  std::strncpy(field, text, sizeof field - 1);
  field[sizeof field - 1] = '\0';
}

}  // namespace

std::optional<double> ParsePrintNumber(const char* text, PrintField field) {
  std::string_view view = text ? text : "";
  while (!view.empty() && (view.front() == ' ' || view.front() == '\t')) view.remove_prefix(1);
  while (!view.empty() && (view.back() == ' ' || view.back() == '\t')) view.remove_suffix(1);
  double value = 0;
  if (!view.empty()) {
    // from_chars refuses a leading '+', so one is dropped here: "+2.5" reads as 2.5, while "++2"
    // still fails.
    if (view.front() == '+') view.remove_prefix(1);
    const auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), value);
    // The whole trimmed text must be read: "12mm" stops at 'm' and gives nothing.
    if (error != std::errc() || end != view.data() + view.size() || !std::isfinite(value)) return std::nullopt;
  }
  if (field == PrintField::Scale) {
    // Checked before the range, so "0" and "" both mean 1.0 instead of failing below
    // kSmallestPrintScale.
    if (value == 0) return 1.0;
    if (value < kSmallestPrintScale || value > kLargestPrintScale) return std::nullopt;
    return value;
  }
  if (std::fabs(value) > kLengthLimit) return std::nullopt;
  return value;
}

void FormatPrintNumber(double value, char (&text)[PrintSettings::kNumberLength]) {
  if (!std::isfinite(value)) value = 0;
  // Fixed with three decimals, 1e12 gives 17 characters and fits the 19 left before the NUL; 1e15
  // would need 20, so it fails and becomes "0.000".
  const auto [end, error] = std::to_chars(text, text + sizeof text - 1, value, std::chars_format::fixed, 3);
  if (error != std::errc()) {
    Copy(text, "0.000");
    return;
  }
  *end = '\0';
}

std::optional<PrintValues> ReadPrintValues(const PrintSettings& settings, int* wrong) {
  double numbers[std::size(kTexts)];
  for (size_t i = 0; i < std::size(kTexts); ++i) {
    const std::optional<double> number = ParsePrintNumber(settings.*(kTexts[i].text), kTexts[i].field);
    if (!number) {
      if (wrong) *wrong = static_cast<int>(i);
      return std::nullopt;
    }
    numbers[i] = *number;
  }
  PrintValues values;
  values.left = numbers[0];
  values.right = numbers[1];
  values.top = numbers[2];
  values.bottom = numbers[3];
  values.x = numbers[4];
  values.y = numbers[5];
  values.scale = numbers[6];
  values.fit = settings.fit != 0;
  values.center = settings.center != 0;
  values.black = settings.black != 0;
  values.frame = settings.frame != 0;
  return values;
}

void LoadPrintSettings(PrintSettings& settings) {
  for (const TextKey& entry : kTexts) {
    char text[Vexa::IniStringSize];
    Vexa::IniReadString(text, kSection, entry.key, entry.defaultValue);
    // A text cut to the field would be another number.
    const bool fits = std::strlen(text) < PrintSettings::kNumberLength;
    // Only a text that fits and parses is kept, so after loading each field holds a number of its
    // kind.
    Copy(settings.*(entry.text), fits && ParsePrintNumber(text, entry.field) ? text : entry.defaultValue);
  }
  for (const CheckKey& entry : kChecks)
    settings.*(entry.state) = static_cast<uint16_t>(Vexa::IniReadInt(entry.section, entry.key, 0) != 0);
}

void WritePrintSettings(const PrintSettings& settings) {
  for (const TextKey& entry : kTexts) {
    char text[PrintSettings::kNumberLength];
    Copy(text, settings.*(entry.text));
    Vexa::IniWriteString(kSection, entry.key, text);
  }
  for (const CheckKey& entry : kChecks) Vexa::IniWriteInt(entry.section, entry.key, settings.*(entry.state) ? 1 : 0);
}
