#pragma once
// A 5 x 7 pixel font for the few letters the pictures carry, so that they
// come out the same on every machine whatever fonts it has installed.

#include <array>
#include <string_view>

namespace glyphs {

constexpr int kFontWidth = 5;
constexpr int kFontHeight = 7;

// The rows of a character, '#' for ink; null for a character the font lacks.
const std::array<std::string_view, kFontHeight>* FontCharacter(char c);

}  // namespace glyphs
