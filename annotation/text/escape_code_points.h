#pragma once
// The Unicode character that a special symbol ('_' and a letter) stands
// for, for writers of plain Unicode text (the SVG export, and the symbol
// glyphs that the stroke-font tool writes for it). 0 for a letter that
// stands for no symbol.

inline constexpr char32_t EscapeCodePoint(unsigned char letter) {
  switch (letter) {
    case '+': return 0x00B1;  // plus-minus
    case '<': return 0x2264;
    case '>': return 0x2265;
    case 'D': return 0x00D8;  // diameter
    case 'G': return 0x00B0;  // degree
    case 'O':
    case 'Q': return 0x03A9;
    case 'P': return 0x03A0;
    case 'S': return 0x03A3;
    case '_': return '_';
    case 'a': return 0x03B1;
    case 'b':
    case 's': return 0x03B2;
    case 'd': return 0x03B4;
    case 'e': return 0x03B5;
    case 'f': return 0x03C6;
    case 'g': return 0x03C1;
    case 'k': return 0x03BA;
    case 'm':
    case 'u': return 0x03BC;
    case 'n': return 0x03BD;
    case 'o':
    case 'q': return 0x03C9;
    case 'p': return 0x03C0;
    case 't': return 0x03B8;
    default: return 0;
  }
}
