/*
 * Turns glyphs into the bytes of a stroke font, builds the whole file in memory and then writes it
 * in one go. WriteDatFont lays down the 16-byte header and asks Commands for each glyph's letter,
 * x, y triples. Check turns any bad value into an exception named after the glyph's code. Because
 * the output opens only after every record is built, a failing glyph leaves no file behind.
 */
#include "dat_writer.h"

#include <fstream>
#include <stdexcept>

namespace strokefonts {
namespace {

std::string Name(const FontGlyph& glyph) { return "glyph " + std::to_string(glyph.code); }

void Check(bool ok, const FontGlyph& glyph, const char* what) {
  if (!ok) throw std::runtime_error(Name(glyph) + ": " + what);
}

// A glyph with no strokes and a zero advance yields no commands, which WriteDatFont then rejects.
std::vector<unsigned char> Commands(const FontGlyph& glyph) {
  std::vector<unsigned char> commands;
  // A glyph without strokes: two moves as far apart as it advances.
  if (glyph.strokes.empty() && glyph.advance > 0) {
    Check(glyph.advance <= 255, glyph, "advance out of range");
    return {'m', 0, kBaseline, 'm', static_cast<unsigned char>(glyph.advance), kBaseline};
  }
  for (const Stroke& stroke : glyph.strokes) {
    for (size_t i = 0; i < stroke.size(); ++i) {
      const FontPoint& p = stroke[i];
      // The first point of a stroke moves and later points draw, so a three-point stroke gives m,
      // d, d. A lone point becomes 'o'.
      const char letter = stroke.size() == 1 ? 'o' : i == 0 ? 'm' : 'd';
      // Only line-to points are held to kMaxDrawX; move and dot points may use the full byte.
      Check(p.x >= 0 && p.x <= (letter == 'd' ? kMaxDrawX : 255), glyph, "x out of range");
      Check(p.y >= 0 && p.y <= 255, glyph, "y out of range");
      commands.insert(commands.end(), {static_cast<unsigned char>(letter), static_cast<unsigned char>(p.x),
                                       static_cast<unsigned char>(p.y)});
    }
  }
  return commands;
}

}  // namespace

void WriteDatFont(const std::string& path, const std::vector<FontGlyph>& glyphs) {
  std::vector<unsigned char> file(16, 0);
  const std::string header = "VexaCAD stroke";
  std::copy(header.begin(), header.end(), file.begin());
  for (const FontGlyph& glyph : glyphs) {
    Check(glyph.code > 0 && glyph.code < 256, glyph, "code out of range");
    const std::vector<unsigned char> commands = Commands(glyph);
    const size_t count = commands.size() / 3;
    Check(count > 0, glyph, "no commands");
    Check(count <= 255, glyph, "too many commands");
    // The three record-header bytes plus the commands, rounded up to 16-byte units: 4 commands
    // take 12+3=15 bytes, so 1 unit, and 5 commands take 18, so 2 units.
    const size_t units = (3 + commands.size() + 15) / 16;
    const size_t start = file.size();
    file.resize(start + units * 16, 0);
    file[start] = static_cast<unsigned char>(glyph.code);
    file[start + 1] = static_cast<unsigned char>(count);
    file[start + 2] = static_cast<unsigned char>(units);
    std::copy(commands.begin(), commands.end(), file.begin() + start + 3);
  }
  file.resize(file.size() + 16, 0);  // the closing record, code 0
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  // Checked once after the write, so a failed open is also reported here.
  if (!out) throw std::runtime_error(path + ": cannot be written");
}

}  // namespace strokefonts
