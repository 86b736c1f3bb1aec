#pragma once
// Dialog templates (DIALOG and DIALOGEX) and their layout in pixels.

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/win/windef.h"
#include "platform/win/wingdi_text.h"

// The dialog style bit that says the template names a font.
constexpr DWORD DS_SETFONT = 0x40;

namespace platform {

struct DialogFont {
  int pointSize = 0;
  int weight = 0;     // DIALOGEX only; 0 for the default weight
  BYTE italic = 0;    // DIALOGEX only
  BYTE charset = 0;   // DIALOGEX only
  std::string face;   // CP1250
};

struct DialogItemTemplate {
  DWORD style = 0;
  DWORD exStyle = 0;
  DWORD helpId = 0;
  RECT bounds;  // dialog units: left, top, right, bottom
  int id = 0;   // -1 for the static id
  // The window class: "Button", "Edit", "Static", "ListBox", "ScrollBar" or
  // "ComboBox" for the predefined ones, else the name the template gives.
  std::string className;
  std::string text;  // CP1250; "#n" when the template gives a resource number
  std::vector<unsigned char> creationData;
};

struct DialogTemplate {
  enum class Kind { Standard, Extended };
  Kind kind = Kind::Standard;
  DWORD style = 0;
  DWORD exStyle = 0;
  DWORD helpId = 0;
  RECT bounds;  // dialog units
  std::string menu;       // empty, or its name or "#n"
  std::string className;  // empty for the standard dialog class
  std::string caption;    // CP1250
  std::optional<DialogFont> font;  // none: the system font
  std::vector<DialogItemTemplate> items;
};

std::optional<DialogTemplate> ParseDialogTemplate(std::span<const unsigned char> bytes);
// The template of a module by name or MAKEINTRESOURCE id.
std::optional<DialogTemplate> LoadDialogTemplate(HINSTANCE module, LPCSTR name);

// Horizontal and vertical dialog base units: the font's average character
// width and its height in pixels. Four horizontal and eight vertical dialog
// units make one base unit.
struct DialogBaseUnits {
  int cx = 0;
  int cy = 0;
};

// Measures a dialog font. The real one measures the layer's font; tests
// give their own.
using DialogFontMetrics = std::function<DialogBaseUnits(const DialogFont&)>;
DialogBaseUnits MeasureDialogFont(const DialogFont& font);
// The font a dialog's controls get (WM_SETFONT) for the template's font.
LOGFONT DialogLogFont(const DialogFont& font);
// The system font's base units, for templates that name no font.
constexpr DialogBaseUnits kSystemFontBaseUnits{8, 16};

DialogBaseUnits BaseUnitsOf(const DialogTemplate& dialog, const DialogFontMetrics& metrics = MeasureDialogFont);
RECT DialogUnitsToPixels(const RECT& units, DialogBaseUnits base);

}  // namespace platform
