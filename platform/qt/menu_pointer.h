#pragma once
// The pointer over an open toolkit menu is over none of the program's
// windows, yet a command chosen there may ask where it is (GetCursorPos)
// to open a pop-up beside the item. Menus therefore keep the window
// system's pointer position current, as the pointer over a window does.

class QMenu;

namespace platform::qt {

void FollowPointerOver(QMenu& menu);

}  // namespace platform::qt
