#pragma once
// The status bar's text of the cursor point (UM_SHOWCOORDS).

#include <cstddef>

// "(x,y)" with two decimals, each at least six characters wide, in at most
// size - 1 characters: coordinates too large for that are written with
// fewer digits, never cut off in the middle of a number.
void FormatCoordinates(double x, double y, char* buffer, size_t size);
