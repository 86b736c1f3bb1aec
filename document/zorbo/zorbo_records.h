#pragma once
// The record format of zorbo drawings (".PIC") and symbols (".SYB"): a
// 10-byte header, then a body of the header's length. Numbers are
// little-endian, a point is two doubles, y first.

#include <cstdint>

#include "model/vpt.h"

namespace Vexa {
class PlainFile;
}

namespace zorbo {

struct RecordHeader {
  int16_t nesting = 0;
  int16_t color = 0;
  int16_t layer = 0;
  int16_t counter = 0;
  char type = 0;
  // Read unsigned: a body never runs backwards.
  uint8_t length = 0;
};

inline constexpr int HeaderSize = 10;

// Bodies of fixed size.
inline constexpr int LineBody = 36;
inline constexpr int CircleBody = 44;
inline constexpr int EllipseBody = 60;
inline constexpr int TextFixed = 32;  // the fields before a text's characters
inline constexpr int LongTextBody = 66;
inline constexpr int LongTextChars = 18;
inline constexpr int SymbolBody = 49;
inline constexpr int SymbolNameSize = 9;
inline constexpr int PointBody = 16;
inline constexpr int TriangleBody = 48;
inline constexpr int RectangleBody = 32;
inline constexpr int VersionBody = 9;
// The longest text a body holds: the length byte less the fixed fields and
// the terminator. Peers read the length as a signed byte, so texts written
// stay within 127.
inline constexpr int MaxWrittenTextChars = 127 - TextFixed - 1;

RecordHeader ReadHeader(Vexa::PlainFile& file);
void WriteHeader(Vexa::PlainFile& file, const RecordHeader& header);

void WritePoint(Vexa::PlainFile& file, const VPt& point);

}  // namespace zorbo
