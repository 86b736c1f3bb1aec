#pragma once
// Reading the glyphs of a Hershey ".jhf" font file: one glyph per line, line
// k holding character 32 + k. After a five-character id and a three-digit
// vertex count come the left and right bearings and the vertices, each two
// letters with 'R' as 0; " R" lifts the pen. y grows downwards.

#include <string>
#include <vector>

namespace strokefonts {

struct HersheyPoint {
  int x = 0;
  int y = 0;
};

struct HersheyGlyph {
  int left = 0;   // left bearing
  int right = 0;  // right bearing
  std::vector<std::vector<HersheyPoint>> strokes;
};

// The glyphs of the file by character code (32 + line number). Throws
// std::runtime_error when the file cannot be read or a line is malformed.
std::vector<HersheyGlyph> ReadHersheyFont(const std::string& path);

}  // namespace strokefonts
