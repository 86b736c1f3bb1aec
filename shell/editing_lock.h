#pragma once
// A drawing locked for editing (protected, its password not given in this
// run) changes only after its password is given. Every path that changes a
// drawing asks through one check, which the forms install at start-up
// (shell/ does not know them); without one a locked drawing stays locked.

#include "platform/win/windef.h"

class VexaDoc;

// Asks over parentWindow for the password of a locked drawing; the right
// one unlocks it for the rest of the run. True when the drawing may change.
using DrawingUnlocker = bool (*)(VexaDoc& document, HWND parentWindow);
void SetDrawingUnlocker(DrawingUnlocker unlocker);

// The installed check; without one, whether the drawing is unlocked.
bool UnlockForEditing(VexaDoc& document, HWND parentWindow);
