#pragma once
// Settings-file keys for the entries of a palette. The [ColorPalette]
// section holds one key per entry, named after the entry, and a key is read
// back as an entry; but keys are one per name without regard to letter
// case, and some names cannot stand as a key. So every entry gets a key of
// its own that reads back as itself:
// - a name already taken by an earlier entry gets the first free suffix
//   " (2)", " (3)" ... ("Rdeča", "Rdeča" are written as "Rdeča",
//   "Rdeča (2)"); names that are unique keep their keys;
// - a line break or '=' (which would end the key) becomes '_', blanks at
//   the ends are dropped as the file drops them, and a name that would be
//   empty or start a comment (';') or a section ('[') gets a leading '_'.

#include <string>
#include <vector>

class ColorPalette;

std::vector<std::string> PaletteKeys(const ColorPalette& palette);
