#pragma once
// The child windows of a window in creation order, for the layer's own
// walks over a dialog's controls.

#include <vector>

#include "platform/win/windef.h"

namespace platform {

std::vector<HWND> ChildWindows(HWND parent);

}  // namespace platform
