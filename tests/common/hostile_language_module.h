#pragma once
// Switches the program's language module to vexacad.HOSTILE, whose messages
// hold hostile printf conversions, for the life of the object; the settings
// file must be the test's own. The program's module is opened again on the
// next text after it.

#include "model/ini_file.h"
#include "model/language_module.h"

class HostileLanguageModule {
 public:
  HostileLanguageModule() {
    Vexa::IniWriteString("Files", "INTL.dll", "vexacad.HOSTILE");
    Vexa::OpenLanguageModule();
  }
  ~HostileLanguageModule() {
    Vexa::IniWriteString("Files", "INTL.dll", nullptr);
    Vexa::CloseLanguageModule();
  }
  HostileLanguageModule(const HostileLanguageModule&) = delete;
  HostileLanguageModule& operator=(const HostileLanguageModule&) = delete;

  bool IsOpen() const { return Vexa::LanguageModule() != nullptr; }
};
