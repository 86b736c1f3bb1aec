/*
 * Puts every dialog behind the hooks the shell offers, and takes them away again. InstallDialogs
 * points the forms at the language module, then registers prompts, choosers, openers and the row
 * factory. RemoveDialogs undoes these steps in exactly reverse order, sets each hook to nullptr
 * and also frees the settings, about and protection forms.
 */
#include "dialogs/install_dialogs.h"

#include "dialogs/about.h"
#include "dialogs/bmp_settings.h"
#include "dialogs/group_list_property.h"
#include "dialogs/group_window.h"
#include "dialogs/marking_choosers.h"
#include "dialogs/object_browser.h"
#include "dialogs/open_save_preview_dlg.h"
#include "dialogs/page_navigator.h"
#include "dialogs/protection_edit.h"
#include "dialogs/pwd_check.h"
#include "dialogs/settings_form.h"
#include "model/language_module.h"
#include "model/properties/pd_kinds.h"
#include "platform/vcl/form.h"
#include "shell/editing_lock.h"
#include "shell/group_removal.h"
#include "shell/group_window_opener.h"
#include "shell/view_openers.h"

namespace {
// The shell is given these choosers by address, so they live at namespace scope for the whole
// program rather than inside InstallDialogs.
GroupsChooserDialog groupsChooser;
KindsChooserDialog kindsChooser;
}  // namespace

void InstallDialogs() {
  // The forms take their localised layouts from the language module.
  vcl::Application->ResourceModule = Vexa::LanguageModule();
  InstallPasswordPrompt();
  SetDrawingUnlocker(&UnlockDrawing);
  InstallBitmapSizePrompt();
  SetSettingsOpener(&ShowSettingsForm);
  InstallObjectBrowser();
  GroupListPD::SetRowFactory(MakeGroupListRow);
  SetGroupsChooser(&groupsChooser);
  SetKindsChooser(&kindsChooser);
  SetGroupWindowOpener(OpenGroupWindow);
  SetGroupValueEditorsCloser(CloseGroupValueEditors);
  InstallPreviewDialogs();
  InstallPageNavigator();
}

void RemoveDialogs() {
  RemovePageNavigator();
  RemovePreviewDialogs();
  SetGroupValueEditorsCloser(nullptr);
  SetGroupWindowOpener(nullptr);
  SetKindsChooser(nullptr);
  SetGroupsChooser(nullptr);
  GroupListPD::SetRowFactory(nullptr);
  RemoveObjectBrowser();
  SetSettingsOpener(nullptr);
  // The settings form is freed only after its opener hook is cleared.
  FreeSettingsForm();
  RemoveBitmapSizePrompt();
  SetDrawingUnlocker(nullptr);
  RemovePasswordPrompt();
  FreeAboutForm();
  FreeProtectionForm();
  // The resource module is cleared last, after every form freed above is gone.
  vcl::Application->ResourceModule = nullptr;
}
