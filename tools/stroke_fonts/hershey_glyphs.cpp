/*
 * Reads a Hershey font into glyphs indexed by character code. ReadHersheyFont drops carriage
 * returns and blank lines and hands each line to ParseLine. ParseLine decodes letter pairs
 * relative to 'R' and splits strokes at pen-ups.
 */
#include "hershey_glyphs.h"

#include <fstream>
#include <stdexcept>

namespace strokefonts {
namespace {

// 'R' gives 0, 'M' gives -5, 'W' gives 5.
int Coordinate(char c) { return c - 'R'; }

HersheyGlyph ParseLine(const std::string& line, const std::string& path) {
  // Ten characters hold the five-character id, the three-digit count and both bearings.
  if (line.size() < 10) throw std::runtime_error(path + ": short glyph line");
  HersheyGlyph glyph;
  glyph.left = Coordinate(line[8]);
  glyph.right = Coordinate(line[9]);
  glyph.strokes.emplace_back();
  // The i+1 bound ignores an odd trailing character.
  for (size_t i = 10; i + 1 < line.size(); i += 2) {
    if (line[i] == ' ' && line[i + 1] == 'R') {
      glyph.strokes.emplace_back();
      continue;
    }
    glyph.strokes.back().push_back({Coordinate(line[i]), Coordinate(line[i + 1])});
  }
  // Removes the empty strokes left by pen-ups at the end or in a row.
  std::erase_if(glyph.strokes, [](const auto& stroke) { return stroke.empty(); });
  return glyph;
}

}  // namespace

std::vector<HersheyGlyph> ReadHersheyFont(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error(path + ": cannot be read (run tools/install-deps.sh)");
  // Starts with 32 empty glyphs, so the first file line lands at index 32.
  std::vector<HersheyGlyph> glyphs(32);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    glyphs.push_back(ParseLine(line, path));
  }
  return glyphs;
}

}  // namespace strokefonts
