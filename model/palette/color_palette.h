#pragma once
// A drawing's ordered list of named colours. Drawing objects store an index
// into it; the index of an entry is its position, 0 for the first. The
// palette starts from the [ColorPalette] section of the settings file and is
// stored in every drawing file.

#include <cstdint>

#include "model/array.h"
#include "model/palette/color_item.h"

namespace Vexa {
class UFile;
}

class ColorPalette : public Vexa::Array<ColorItem, short> {
 public:
  // The colours of the settings file, or none when it has none.
  ColorPalette();

  // Replaces the palette by the [ColorPalette] section when the section has
  // keys; without keys the palette stays as it is. A value with characters
  // after its number shows "Invalid color in INI file." to the user and ends
  // the read: the entries before it stay.
  void ReadIni();

  // Rewrites the [ColorPalette] section from the palette, one key per entry
  // in palette order; returns the number of colours that reached the file. Every entry
  // gets a key of its own (see PaletteKeys), so ReadIni gives back the same
  // colours at the same indices.
  int WriteIni() const;

  // The payload of the drawing file's palette section: a 16-bit count, then
  // per entry its name (a file string) and its 32-bit colour.
  void Write(Vexa::UFile& file) const;
  // Clears the palette and reads the payload; a file that ends early throws
  // EOFException and leaves the entries read so far.
  void Read(Vexa::UFile& file);
};

// The entry that new objects are drawn in, black: entry 8 when it holds
// black (the palettes of older settings files), else the first entry that
// does; 8 when none does or there is no palette.
int16_t BlackIndex(const ColorPalette* palette);
