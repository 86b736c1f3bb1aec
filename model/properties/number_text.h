#pragma once
// Texts of the number rows: how a value is written in a cell and in its
// editor, and how typed text is read back. Every reader refuses text left
// after the number and values that are not finite numbers.

#include <cstdint>
#include <optional>
#include <string>

class VPt;

// "%lg": what a cell shows.
std::string ShortNumberText(double value);
// The shortest text that reads back as exactly the same double, for
// editors, so that taking an untouched text changes nothing.
std::string ExactNumberText(double value);

// A decimal comma is read as a point.
std::optional<double> ReadNumber(const char* text, bool acceptComma);
// Base 10, within 16 bits; the lowest 16-bit value is the rows' undefined
// marker and is refused too.
std::optional<int16_t> ReadInt16(const char* text);
// "(x,y)"; text after the closing parenthesis is ignored.
std::optional<VPt> ReadPoint(const char* text);
