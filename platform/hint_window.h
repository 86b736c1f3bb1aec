#pragma once
// The small window that shows a control's hint beside the pointer.

#include <string>

#include "platform/win/windef.h"

namespace platform {

// Shows the hint (CP1250 text) with its top left at the screen point,
// replacing the one shown; an empty text hides it.
void ShowHintWindow(POINT screen, const std::string& text);
void HideHintWindow();
// The text shown now; empty when no hint shows.
const std::string& ShownHint();

}  // namespace platform
