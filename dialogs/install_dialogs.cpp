#include "dialogs/install_dialogs.h"

#include "dialogs/about.h"
#include "dialogs/bmp_settings.h"
#include "dialogs/protection_edit.h"
#include "dialogs/pwd_check.h"
#include "model/language_module.h"
#include "platform/vcl/form.h"

void InstallDialogs() {
  // The forms take their localised layouts from the language module.
  vcl::Application->ResourceModule = Vexa::LanguageModule();
  InstallPasswordPrompt();
  InstallBitmapSizePrompt();
}

void RemoveDialogs() {
  RemoveBitmapSizePrompt();
  RemovePasswordPrompt();
  FreeAboutForm();
  FreeProtectionForm();
  vcl::Application->ResourceModule = nullptr;
}
