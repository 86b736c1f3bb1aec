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

}  // namespace platform::dialogs
