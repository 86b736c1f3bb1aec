#include "app/startup.h"

#include "model/language_module.h"
#include "model/setup.h"

namespace app {

StartupResult StartUp() {
  Vexa::ReadSetup();
  Vexa::LanguageModuleResult language = Vexa::OpenLanguageModule();
  if (language.state != Vexa::LanguageModuleState::Open) {
    Vexa::ReleaseSetup();
    return {false, "Jezikovnega modula \"" + language.fileName + "\" ni mogoče naložiti."};
  }
  return {};
}

// Releases what StartUp set up, in reverse order.
void ShutDown() {
  Vexa::CloseLanguageModule();
  Vexa::ReleaseSetup();
}

}  // namespace app
