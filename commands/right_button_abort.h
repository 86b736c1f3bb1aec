#pragma once
// Whether the right mouse button abandons a point or object input, as Esc
// does ([Constructing] rButtonAbort, non-zero = on). Read from the settings
// file on first use and kept for the run; without it the right button is
// left to the window (its context menu).

bool RightButtonAbort();
// Replaces the value for the rest of the run.
void SetRightButtonAbort(bool on);
