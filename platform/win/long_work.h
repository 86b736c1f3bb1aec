#pragma once
// Long work on the program's one thread (not Win32 calls). On Win32 the
// cursor that SetCursor set stays over all of the program's windows while
// the program answers no message; here the toolkit asks each window for
// its cursor, and for its pixels whenever the desktop uncovers it, so long
// work says when it runs.

#include "platform/win/windef.h"

namespace platform {

// While one lives, the wait cursor shows over every window of the program,
// wherever the mouse is; the last one to end gives each window its own
// cursor back. They nest.
class WaitCursor {
 public:
  WaitCursor();
  ~WaitCursor();
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

// Whether a WaitCursor lives.
bool WaitCursorShown();

// Long work calls this now and then (it costs a clock reading between its
// turns): every few tens of milliseconds the toolkit repaints what the
// desktop uncovered of the program's windows from the pictures they hold.
// Input that came meanwhile waits in the queue, no message is dispatched,
// and no window changes its size or place under the work: that follows
// once the program is back in its message loop.
void KeepWindowsShown();

// How many milliseconds ago the newest pointer motion over hwnd that waits
// in the queue came, or -1 when none waits. The input the toolkit holds is
// taken in first, as KeepWindowsShown takes it (the windows repaint from
// their pictures, no message is dispatched), whenever this is called: work
// whose result only the pointer's last position needs asks it now and then
// to learn that its result is out of date.
int WaitingMotionAge(HWND hwnd);
// Whether a button pressed, a key pressed (not repeated, no modifier) or a
// wheel turned over hwnd waits in the queue, the toolkit's input taken in first as WaitingMotionAge
// takes it: work whose result such input makes useless (it commits, quits
// or changes the view) asks it now and then.
bool PressWaits(HWND hwnd);

}  // namespace platform
