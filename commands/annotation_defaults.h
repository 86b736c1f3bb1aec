#pragma once
// The document's text and dimension defaults given to a new text or
// dimension. A default that is not a finite number (a damaged drawing, a
// typing slip in the settings) reads as the default of a new installation,
// so no new object gets NaN geometry; so does a text height or character
// width that is not above zero, which would make every new text invisible.

#include <cstdint>

namespace Info {
class TextInfo;
class DimInfo;
}  // namespace Info

class DText;
class DDimension;

// The finite value, or fallback.
double FiniteOr(double value, double fallback);

// Reference point (0,0), angle 0, the font, size and layout of the
// defaults; a vector font is bound to its registry entry (loaded once).
// Flags, colour and the text string are left as they are.
void ApplyTextDefaults(DText& text, const Info::TextInfo& defaults);

// A new text of the text command: not live, its own colour (the palette's
// black, BlackIndex), the defaults.
void MakeNewText(DText& text, const Info::TextInfo& defaults, int16_t color);

// Not live, its own colour (the palette's black), kind linear, every
// position (0,0), the marks and extension lines of the defaults, both
// extension lines 6 long, and the value text from the defaults' text part
// with an empty string. The text's colour is not touched: it follows the
// dimension's when drawn.
void ApplyDimensionDefaults(DDimension& dimension, const Info::DimInfo& defaults, int16_t color);

// The spacing of baseline dimensions, finite.
double BaselineOffset(const Info::DimInfo& defaults);
