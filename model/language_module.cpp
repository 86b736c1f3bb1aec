/*
 * Keeps one loaded language module in file-level state. OpenLanguageModule frees any earlier
 * module, resolves the file name from the settings and loads it. LanguageModuleForTexts opens it
 * lazily, and CloseLanguageModule frees it and clears the attempt flag, so the next text request
 * tries again.
 */
#include "model/language_module.h"

#include "model/ini_file.h"
#include "platform/win/module.h"

namespace Vexa {

namespace {

const char defaultModule[] = "vexacad.SLV";

HINSTANCE languageModule = nullptr;
// Set even when LoadLibrary fails, so LanguageModuleForTexts does not retry a failed load for
// every text.
bool openAttempted = false;

bool NamesProgramModule(std::string name) {
  for (char& c : name)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return name.find("vexacad.") != std::string::npos;
}

}  // namespace

LanguageModuleResult OpenLanguageModule() {
  CloseLanguageModule();
  openAttempted = true;
  char buffer[IniStringSize];
  std::string name = IniReadString(buffer, "Files", "INTL.dll", defaultModule);
  if (!NamesProgramModule(name)) {
    name = defaultModule;
    IniWriteString("Files", "INTL.dll", defaultModule);
  }
  languageModule = LoadLibrary(name.c_str());
  return {languageModule ? LanguageModuleState::Open : LanguageModuleState::NotLoaded, name};
}

HINSTANCE LanguageModule() { return languageModule; }

HINSTANCE LanguageModuleForTexts() {
  if (!languageModule && !openAttempted) OpenLanguageModule();
  return languageModule;
}

void CloseLanguageModule() {
  if (languageModule) FreeLibrary(languageModule);
  languageModule = nullptr;
  openAttempted = false;
}

std::string LanguageText(UINT id, const char* fallback) {
  char text[512];
  if (LoadString(LanguageModuleForTexts(), id, text, sizeof text) > 0) return text;
  return fallback;
}

}  // namespace Vexa
