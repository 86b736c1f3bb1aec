#pragma once
// The print settings: the record the print dialog transfers to and from
// its controls, kept in section [Print] of the settings file, and the
// numbers in its texts.

#include <cstddef>
#include <cstdint>
#include <optional>

// In the order of the dialog's controls.
struct PrintSettings {
  static constexpr size_t kNumberLength = 20;
  static constexpr size_t kNameLength = 100;
  char leftMargin[kNumberLength];
  char rightMargin[kNumberLength];
  char topMargin[kNumberLength];
  char bottomMargin[kNumberLength];
  char x[kNumberLength];
  char y[kNumberLength];
  char scale[kNumberLength];
  uint16_t fit;
  uint16_t center;
  uint16_t black;
  uint16_t frame;
  char printerName[kNameLength];
  char paperSize[kNameLength];
};

// The numbers of the record's texts.
struct PrintValues {
  double left = 25, right = 25, top = 25, bottom = 25;  // margins, mm
  double x = 0, y = 0;                                   // origin, mm
  double scale = 1;  // drawing mm per paper mm
  bool fit = false, center = false, black = false, frame = false;
};

// What a text of the record is, and so which numbers it takes.
enum class PrintField { Margin, Origin, Scale };

// The scales printing takes, in drawing millimetres per paper millimetre:
// up to sheets of surveyed geometry a million kilometres wide, and still
// short enough for the scale's field.
inline constexpr double kSmallestPrintScale = 0.001;
inline constexpr double kLargestPrintScale = 1e12;

// The number a text holds: read in the C locale, the whole text one finite
// number; margins and origins within +-10 000 mm, a scale from
// kSmallestPrintScale to kLargestPrintScale, where 0 stands for 1. An empty
// text is 0 (a scale: 1). Nothing for any other text.
std::optional<double> ParsePrintNumber(const char* text, PrintField field);
// "%.3f" in the C locale, into a field of the record.
void FormatPrintNumber(double value, char (&text)[PrintSettings::kNumberLength]);

// The record's numbers; nothing when a text is not a number of its field,
// and then `wrong` names that field by its index (0 left margin ... 6 scale).
std::optional<PrintValues> ReadPrintValues(const PrintSettings& settings, int* wrong = nullptr);

// [Print] into the record's texts and check states (names untouched). A
// text too long for its field or not a number of it keeps the default.
void LoadPrintSettings(PrintSettings& settings);
// The seven texts and the four check states, as 0 or 1, into [Print].
void WritePrintSettings(const PrintSettings& settings);
