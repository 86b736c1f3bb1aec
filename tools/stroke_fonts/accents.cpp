/*
 * Draws accent marks as strokes in font units around an anchor point; AccentStrokes switches on
 * the accent to fixed polylines, acutes, a half-circle bowl or dots.
 */
#include "accents.h"

#include <cmath>
#include <numbers>

namespace strokefonts {
namespace {

// A single rising stroke from 8 left of cx up to 14 right and 25 higher, returned as a list so the
// double acute can reuse it.
std::vector<Stroke> Acute(int cx, int bottom) { return {{{cx - 8, bottom}, {cx + 14, bottom + 25}}}; }

// A bowl of a half circle, open upwards.
Stroke Bowl(int cx, int bottom, int r) {
  Stroke bowl;
  for (int i = 0; i <= 6; ++i) {
    // Angles run from pi to 2 pi over seven points, so y falls from bottom + r to bottom at i = 3
    // and rises back; r = 18 spans cx - 18 to cx + 18.
    const double a = std::numbers::pi * (1 + i / 6.0);
    bowl.push_back({static_cast<int>(std::lround(cx + r * std::cos(a))),
                    static_cast<int>(std::lround(bottom + r + r * std::sin(a)))});
  }
  return bowl;
}

}  // namespace

Stroke Dot(int cx, int cy) { return CircleStroke(cx, cy, 6, 8); }

std::vector<Stroke> AccentStrokes(Accent accent, FontPoint at) {
  const int x = at.x, y = at.y;
  switch (accent) {
    case Accent::Acute: return Acute(x, y);
    case Accent::Caron: return {{{x - 20, y + 25}, {x, y}, {x + 20, y + 25}}};
    case Accent::Circumflex: return {{{x - 20, y}, {x, y + 25}, {x + 20, y}}};
    case Accent::Breve: return {Bowl(x, y, 18)};
    case Accent::Diaeresis: return {Dot(x - 18, y + 6), Dot(x + 18, y + 6)};
    case Accent::Ring: return {CircleStroke(x, y + 12, 12, 12)};
    case Accent::DoubleAcute: {
      std::vector<Stroke> both = Acute(x - 12, y);
      both.push_back(Acute(x + 12, y).front());
      return both;
    }
    case Accent::DotAbove: return {Dot(x, y + 6)};
    case Accent::Cedilla: return {{{x, y}, {x, y - 12}, {x + 12, y - 20}, {x + 12, y - 30}, {x + 2, y - 36}, {x - 12, y - 34}}};
    case Accent::Ogonek: return {{{x, y}, {x - 12, y - 12}, {x - 14, y - 24}, {x - 8, y - 34}, {x + 6, y - 36}}};
    case Accent::Apostrophe: return {{{x + 6, y}, {x + 6, y - 8}, {x, y - 26}}};
  }
  // Only a value outside the listed accents gets here, and it yields no strokes.
  return {};
}

}  // namespace strokefonts
