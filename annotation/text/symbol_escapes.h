#pragma once
// Special symbols of TrueType texts: '_' and a following character
// stand for one character, from the text font or from the font "Symbol".

namespace owl {
class TDC;
class TFont;
}  // namespace owl

// The code that '_' and letter stand for. For a character of the "Symbol"
// font the upright symbol font is selected into dc (for measuring) and the
// output font becomes the rotated symbol font; for '+', 'G' and '_' the
// output font becomes the rotated text font; any other letter stands for
// itself and changes nothing.
unsigned char MapSymbolEscape(owl::TDC& dc, unsigned char letter, const owl::TFont& uprightSymbol,
                              const owl::TFont& rotatedText, const owl::TFont& rotatedSymbol,
                              const owl::TFont*& outputFont);
