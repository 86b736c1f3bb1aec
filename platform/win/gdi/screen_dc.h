#pragma once
// The device context of the whole screen (GetDC with no window), for
// measuring text without a window, headless too. It reports the screen's
// size at 96 pixels per inch, the resolution the program's layouts assume;
// what is drawn on it is not shown anywhere.

#include "platform/win/windef.h"

namespace gdi {

HDC CreateScreenDC();

}  // namespace gdi
