#pragma once
// The accents of the CP1250 letters as strokes in font units, placed at an
// anchor point: an accent above a letter stands on it (x its centre, y its
// lowest point); the cedilla hangs from it on the baseline (x its stem),
// the ogonek from it (x where it leaves the letter), the apostrophe-like
// caron of ď, ľ, ť and Ľ from its top.

#include <vector>

#include "font_units.h"

namespace strokefonts {

enum class Accent { Acute, Caron, Circumflex, Breve, Diaeresis, Ring, DoubleAcute, DotAbove, Cedilla, Ogonek, Apostrophe };

std::vector<Stroke> AccentStrokes(Accent accent, FontPoint at);

// A dot as round as the Roman font's full stop.
Stroke Dot(int cx, int cy);

}  // namespace strokefonts
