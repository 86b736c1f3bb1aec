#pragma once
// Special symbols of TrueType texts: '_' and a following character
// stand for one character, from the text font or from the font "Symbol".

// The code that '_' and letter stand for; symbolFont tells whether it is
// measured and written in the "Symbol" fonts (else in the text's). A
// letter not among the symbols stands for itself in the text's fonts.
unsigned char MapSymbolEscape(unsigned char letter, bool& symbolFont);
