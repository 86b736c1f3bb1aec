#pragma once
// The language module: the one resource module (vexacad.SLV by default,
// named by [Files] INTL.dll) from which the program loads its texts, menus,
// dialogs and pictures.

#include <string>

#include "platform/win/windef.h"

namespace Vexa {

enum class LanguageModuleState { Open, NotLoaded };

struct LanguageModuleResult {
  LanguageModuleState state = LanguageModuleState::NotLoaded;
  std::string fileName;  // the module's file name as the settings give it
};

// Reads [Files] INTL.dll (default "vexacad.SLV"); a value that does not name
// the program's module (no "vexacad." in it, in any case) is replaced by
// "vexacad.SLV" and written back. Then loads the module and keeps it.
LanguageModuleResult OpenLanguageModule();

// The open language module, or null.
HINSTANCE LanguageModule();

// The language module for loading a text: opens it first when it is not
// open yet (one attempt until the module is closed). Null when it cannot be
// loaded.
HINSTANCE LanguageModuleForTexts();

// A text of the language module's string table; the built-in fallback when
// the module or the text is missing.
std::string LanguageText(UINT id, const char* fallback);

// Frees the module.
void CloseLanguageModule();

}  // namespace Vexa
