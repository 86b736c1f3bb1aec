#pragma once
// The font names a text can be given: the screen's TrueType faces (with
// the common Windows names whose substitutes are installed) followed by
// the vector font files of the stroke-font folder. Shared by the font row
// of the property window and the settings form.

#include <string>
#include <string_view>
#include <vector>

#include "model/array.h"
#include "model/vexa_string.h"

using FontNames = Vexa::Array<Vexa::String, int>;

// Every face the screen enumerates, then every "*.dat" file of the font
// folder (any case, in name order, with its extension as the disk spells it).
FontNames CollectFontNames();

// Whether a listed name is a vector font file: it ends in ".DAT", in any
// letter case.
bool IsVectorFontName(std::string_view name);

// The entry that stands for the font a text names, -1 for none. A vector
// text (its name without extension) matches "<name>.DAT" before the bare
// name; each candidate matches exactly before it matches ignoring case. A
// name that only begins an entry matches nothing.
int FindFontName(const FontNames& names, const char* fontName, bool vector);
int FindFontName(const std::vector<std::string>& names, const char* fontName, bool vector);
