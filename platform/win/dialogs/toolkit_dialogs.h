#pragma once
// The toolkit's own dialogs behind the common dialogs (platform/qt), used
// when no responder is installed. Private to the layer.

#include "platform/common_dialogs.h"

namespace platform::dialogs {

bool RunToolkitFileDialog(FileDialogRequest& request);
bool RunToolkitColorDialog(HWND owner, const std::string& title, DWORD flags, COLORREF& color, COLORREF custom[16]);
UINT RunToolkitPopupMenu(HMENU menu, HWND owner, POINT screen);

}  // namespace platform::dialogs
