#pragma once
// The dialog class and the routing of key messages to dialog navigation.
// Private to the layer.

#include "platform/win/windlg.h"

namespace platform::dialogs {

// Registers the dialog class (WC_DIALOG) once.
void RegisterDialogClass();
// Offers a key message to the dialog that holds its window; true when
// the dialog's navigation used it.
bool RouteDialogMessage(MSG* msg);
// True for windows made from a dialog template.
bool IsDialog(HWND hwnd);
// Gives a control the focus as a dialog does: an edit control's whole
// text is selected.
void SetDialogFocus(HWND dialog, HWND control);

// While a modal window runs (a dialog, a common dialog, a message box), the
// top-level window of its owner takes no input; it is enabled again at the
// end unless it was disabled before.
class OwnerDisabled {
 public:
  explicit OwnerDisabled(HWND owner);
  ~OwnerDisabled();
  OwnerDisabled(const OwnerDisabled&) = delete;
  OwnerDisabled& operator=(const OwnerDisabled&) = delete;

 private:
  HWND disabled_ = nullptr;
};

}  // namespace platform::dialogs
