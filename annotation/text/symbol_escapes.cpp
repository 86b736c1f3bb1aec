/*
 * Maps the character after '_' to a code and a font by a linear search of a fixed table. The first
 * matching entry wins, and a letter not in the table maps to itself.
 */
#include "annotation/text/symbol_escapes.h"

namespace {

struct Escape {
  char letter;
  unsigned char code;
  bool symbolFont;
};

constexpr Escape Escapes[] = {
    {'+', 177, false}, {'G', 176, false}, {'_', 95, false},  {'<', 163, true}, {'>', 179, true},
    {'D', 198, true},  {'O', 87, true},   {'Q', 87, true},   {'P', 80, true},  {'S', 83, true},
    {'a', 97, true},   {'b', 98, true},   {'s', 98, true},   {'d', 100, true}, {'e', 101, true},
    {'f', 106, true},  {'g', 114, true},  {'k', 240, true},  {'m', 109, true}, {'u', 109, true},
    {'n', 110, true},  {'o', 119, true},  {'q', 119, true},  {'p', 112, true}, {'t', 74, true},
};

}  // namespace

unsigned char MapSymbolEscape(unsigned char letter, bool& symbolFont) {
  // Cleared first, so a letter that is not in the table reports the text font.
  symbolFont = false;
  for (const Escape& escape : Escapes) {
    // For example, 'G' gives 176 in the text font, 'a' gives 97 in "Symbol", and both 'O' and 'Q'
    // give 87.
    if (static_cast<unsigned char>(escape.letter) != letter) continue;
    symbolFont = escape.symbolFont;
    return escape.code;
  }
  return letter;
}
