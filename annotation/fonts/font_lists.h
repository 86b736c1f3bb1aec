#pragma once
// The text module's registries of vector fonts, kept for the program's run:
// FontList caches the loaded fonts by the name they were asked for,
// VexaFontList the font entries (font plus slant) by their font's name.
// Both own their elements and allow duplicates (Find returns the first).
// Beside them stand the eight text styles of zorbo drawings on "SIMP_SLO"
// and the entry of the escape font "TS", whose glyphs are the symbols a
// text writes as '_' and a character.

#include "annotation/fonts/font_list_element.h"
#include "annotation/fonts/vector_font.h"
#include "model/assoc_list.h"

using VectorFontList = Vexa::AssocList<Vexa::String, VectorFont>;
using FontElementList = Vexa::AssocList<Vexa::String, FontListElement>;

VectorFontList& FontList();
FontElementList& VexaFontList();

inline constexpr int ZorboTextStyleCount = 8;
// Text style 0-7 of zorbo drawings; null outside BuildFontModule.
FontListElement* ZorboTextStyle(int style);
// The entry of "TS"; null outside BuildFontModule.
FontListElement* EscapeFontElement();

// The entry of the vector font fontName: the first in VexaFontList, or a
// font loaded now (fontName becomes its base name), added to FontList, with
// a new entry of slant 75 degrees added to VexaFontList.
FontListElement* ObtainFontElement(char* fontName);

// Start-up: loads "SIMP_SLO" and "TS" from the font folder and builds the
// zorbo text styles and the escape entry. ReleaseFontModule deletes them
// and empties both registries.
void BuildFontModule();
void ReleaseFontModule();
