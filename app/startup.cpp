#include "app/startup.h"

#include "model/catalog/method_catalog.h"
#include "model/language_module.h"
#include "model/properties/pd_list.h"
#include "model/setup.h"

namespace app {

StartupResult StartUp() {
  Vexa::ReadSetup();
  Vexa::LanguageModuleResult language = Vexa::OpenLanguageModule();
  if (language.state != Vexa::LanguageModuleState::Open) {
    Vexa::ReleaseSetup();
    return {false, "Jezikovnega modula \"" + language.fileName + "\" ni mogoče naložiti."};
  }
  // Property kinds of objects first: object descriptors register into it.
  BuildObjectPDList();
  BuildMethodCatalog();
  BuildGroupPDList();
  return {};
}

// Releases what StartUp set up, in reverse order.
void ShutDown() {
  ReleasePropertyRegistries();
  MethodCatalog().Flush();
  Vexa::CloseLanguageModule();
  Vexa::ReleaseSetup();
}

}  // namespace app
