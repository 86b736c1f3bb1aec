#pragma once
// The step of a preview shown as an inverted picture (not a Win32 call):
// the window shows the next picture in place of the one it shows, and the
// shown picture's bitmap is left black for the step after. Over area, the
// pixels are those of BitBlt with SRCINVERT of shown, then of next, onto
// dc, and of a black fill of shown; in one pass over the three.
//
// shown and next are memory contexts on bitmaps whose pixel (x, y) stands
// for the point (x, y) of dc; area is in the bitmaps' pixels. False, with
// nothing done, when a context cannot be drawn into straight (a metafile,
// a clip region that is no rectangle).

#include "platform/win/windef.h"

bool InvertChange(HDC dc, const RECT& area, HDC shown, HDC next);
