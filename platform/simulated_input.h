#pragma once
// Input handed to the toolkit as if it came from the window system, for
// tests: it reaches a window through the same translation as real input.

#include <string>
#include <vector>

#include "platform/win/windef.h"

namespace platform::simulated {

enum class Button { Left, Right, Middle };

// Now: the toolkit handles the event before the call returns. Pending: the
// event waits in the toolkit's queue like input not yet read, so that only
// the event loop or a poll of the keyboard takes it in.
enum class Delivery { Now, Pending };

// Positions are client coordinates of the window; keys are the window's
// MK_SHIFT and MK_CONTROL flags.
void MousePress(HWND hwnd, POINT point, Button button, UINT keys = 0);
void MouseRelease(HWND hwnd, POINT point, Button button, UINT keys = 0);
void MouseDoubleClick(HWND hwnd, POINT point, Button button, UINT keys = 0);
void MouseMove(HWND hwnd, POINT point, UINT keys = 0);
// A press at a client point of the window that goes where the toolkit finds
// the point: to the topmost of the child windows there, or the window itself.
void MousePressOver(HWND hwnd, POINT point, Button button);
void MouseWheel(HWND hwnd, POINT point, int delta, UINT keys = 0);

// key names a key as the toolkit writes shortcuts ("Esc", "A", "F5",
// "Shift+Left", "Num+5" for the keypad); text is what the key types, CP1250.
void KeyPress(HWND hwnd, const char* key, const char* text = "", bool autoRepeat = false,
              Delivery delivery = Delivery::Now);
void KeyRelease(HWND hwnd, const char* key, Delivery delivery = Delivery::Now);

// The colour the toolkit shows at a client point of the window.
COLORREF ShownPixel(HWND hwnd, POINT point);

// The user closes a top-level window from its frame.
void CloseBox(HWND hwnd);

// The user opens the menu bar's pop-up titled popupTitle and chooses the
// item labelled itemLabel (CP1250 texts as in the menu, the label without
// its shortcut). False when there is no such item or it is greyed.
bool ChooseMenuBarItem(HWND hwnd, const char* popupTitle, const char* itemLabel);

// The user drops files (host paths, UTF-8) from the desktop at a client point.
void DropFiles(HWND hwnd, POINT point, const std::vector<std::string>& paths);

}  // namespace platform::simulated
